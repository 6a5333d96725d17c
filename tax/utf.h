#pragma once

// UTF-8 and UTF-16 code: one encoder and one decoder of each kind for the engine.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tax {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends cp (at most U+10FFFF) as UTF-8.
void appendUtf8(std::string& out, char32_t cp);

// The code point of the well-formed UTF-8 sequence at the start of a non-empty `s` and its
// length in bytes; empty for a stray, overlong or truncated sequence, a surrogate or a value past
// U+10FFFF.
std::optional<std::pair<char32_t, std::size_t>> decodeUtf8(std::string_view s);

// A text file's bytes as UTF-8: UTF-16LE after its byte-order mark is decoded into `storage`
// (unpaired surrogates as U+FFFD, an odd last byte dropped), UTF-8's byte-order mark is dropped,
// anything else is taken as UTF-8 where it lies. The view is into `bytes` or `storage`.
std::string_view textOfFile(std::string_view bytes, std::string& storage);

// Walks `count` UTF-16 code units, unitAt(i) giving the i-th: onCodePoint(cp) for each code
// point, a surrogate pair combined; onUnpaired(unit) for a surrogate without its partner.
template <typename UnitAt, typename OnCodePoint, typename OnUnpaired>
void decodeUtf16(std::size_t count, UnitAt&& unitAt, OnCodePoint&& onCodePoint,
                 OnUnpaired&& onUnpaired)
{
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count) {
            const char32_t low = unitAt(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                onCodePoint(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            onUnpaired(static_cast<char16_t>(unit));
        } else {
            onCodePoint(unit);
        }
    }
}

} // namespace tax
