#pragma once

#include <string>
#include <string_view>

// UTF-16LE with its byte-order mark, from UTF-16 code units: the way Windows editors save
// "Unicode".
inline std::string utf16le(std::u16string_view units)
{
    std::string bytes = "\xFF\xFE";
    for (const char16_t u : units) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return bytes;
}
