// Writing the host's folder into the stand-in registry.
#include "host/host_folder.h"

#include <string>

#include "host/host.h"
#include "platform/win32_subset.h"

namespace host {

// The path is made absolute before it is stored, so a relative folder resolves against the current
// directory at the time of this call.
void write_host_folder(const std::filesystem::path& folder) {
    const std::string path = std::filesystem::absolute(folder).string();
    HKEY key = nullptr;
    LONG result = RegCreateKeyExA(HKEY_LOCAL_MACHINE, host_folder_key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                                  nullptr, &key, nullptr);
    if (result == ERROR_SUCCESS) {
        // The byte count includes the terminating NUL: a 10-character path passes 11 bytes.
        result = RegSetValueExA(key, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                                static_cast<DWORD>(path.size() + 1));
        // The key is closed whether or not the set succeeded.
        RegCloseKey(key);
    }
    // `result` holds the outcome of whichever call ran last, so a failed create and a failed set
    // both throw here.
    if (result != ERROR_SUCCESS)
        throw GaugeError("cannot write the host folder into the registry (error " + std::to_string(result) + ")");
}

}  // namespace host
