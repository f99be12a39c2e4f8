// What a scenario sees of a gauge's elements without reading code: the
// `texts` and `elements` listings of panel-host, one line per element.
//
//     <gauge file> <n> "<text>"                                  texts
//     <gauge file> <n> <kind> shown|hidden <flags hex> <value>   elements
//
// Elements in pre-order; n counts the gauge's strings (texts) or all its
// elements, the root 0 (elements). Bytes outside printable ASCII are
// written \xNN. The value is what the last update read for the element,
// after its callbacks and before any drawing maths: a needle's value, an
// icon's picture index, a slider's or moving image's x and y values, a
// sprite's x, y and rotation values; `-` for other kinds and before the
// first update.
#pragma once

#include <ostream>
#include <string>

#include "host/host.h"

namespace host {

// A text in double quotes, bytes outside printable ASCII as \xNN.
std::string listing_quoted(const std::string& text);

template <class Access>
void list_texts(std::ostream& out, const std::string& file_name, const LoadedGauge<Access>& gauge);
template <class Access>
void list_elements(std::ostream& out, const std::string& file_name, const LoadedGauge<Access>& gauge);

}  // namespace host
