// Writing JSON text directly, for files too large to build as a document tree first (chapter assets).
#pragma once

#include <string>
#include <string_view>

namespace engine {

// `text` as a JSON string, quotes included, appended to `out`. Bytes that are not well-formed UTF-8 become
// U+FFFD, so the file stays readable whatever a text holds.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace engine
