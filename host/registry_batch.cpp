// The stand-in registry's batch around a call into a library.
#include <cstdio>
#include <exception>
#include <string>

#include "host/gauge_runtime.h"
#include "platform/registry_batch.h"

namespace host {

RegistryBatch::RegistryBatch() : exceptions_(std::uncaught_exceptions()) { platform::registry::begin_batch(); }

RegistryBatch::~RegistryBatch() {
    const std::string failure = platform::registry::end_batch(std::uncaught_exceptions() == exceptions_);
    if (!failure.empty()) std::fprintf(stderr, "stand-in host: %s\n", failure.c_str());
}

}  // namespace host
