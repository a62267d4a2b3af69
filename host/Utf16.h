// UTF-8 to UTF-16 and back, for text that crosses into Java: the JVM's own "modified UTF-8" breaks characters
// outside the Basic Multilingual Plane (emoji), UTF-16 does not. Malformed input becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace host {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace host
