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

// UTF-16BE with its byte-order mark: a text the readers refuse rather than guess at.
inline std::string utf16be(std::u16string_view units)
{
    std::string bytes = "\xFE\xFF";
    for (const char16_t u : units) {
        bytes += static_cast<char>(u >> 8);
        bytes += static_cast<char>(u & 0xFF);
    }
    return bytes;
}
