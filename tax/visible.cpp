#include "tax/visible.h"

#include "tax/utf.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace tax {

namespace {

constexpr std::pair<char32_t, char32_t> kInvisible[] = {
#include "tax/invisible_ranges.inc"
};

bool isInvisible(char32_t cp)
{
    const auto* after =
        std::upper_bound(std::begin(kInvisible), std::end(kInvisible), cp,
                         [](char32_t c, const auto& range) { return c < range.first; });
    return after != std::begin(kInvisible) && cp <= std::prev(after)->second;
}

// What a name may not show as it is: a control (a line break or a tab would split a line or a
// field wherever the name is written) or a bidirectional control, which reorders the characters
// after it ("compiti<U+202E>fdp.exe" would read as "compitiexe.pdf"). Combining accents and the
// like are kept, as a name's own letters.
bool hidesInName(char32_t cp)
{
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x061C || cp == 0x200E ||
           cp == 0x200F || (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

void appendHex(std::string& out, std::uint32_t value, int digits)
{
    constexpr std::string_view kHex = "0123456789ABCDEF";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        out += kHex[(value >> shift) & 0xF];
    }
}

void appendCode(std::string& out, char32_t cp)
{
    out += "<U+";
    appendHex(out, cp, cp > 0xFFFFF ? 6 : cp > 0xFFFF ? 5 : 4);
    out += '>';
}

// A name's character, written as its code when it would hide or mislead.
void appendCodePoint(std::string& out, char32_t cp)
{
    if (hidesInName(cp)) {
        appendCode(out, cp);
    } else {
        appendUtf8(out, cp);
    }
}

// Walks UTF-8 bytes; a byte that does not decode is written as "\xE0".
template <typename OnCodePoint> std::string walkUtf8(std::string_view s, OnCodePoint onCodePoint)
{
    std::string out;
    out.reserve(s.size());
    while (!s.empty()) {
        if (const auto decoded = decodeUtf8(s)) {
            onCodePoint(out, decoded->first);
            s.remove_prefix(decoded->second);
        } else {
            out += "\\x";
            appendHex(out, static_cast<unsigned char>(s.front()), 2);
            s.remove_prefix(1);
        }
    }
    return out;
}

#ifdef _WIN32
// UTF-16 (Windows names) to UTF-8; an unpaired surrogate is written as "\\uD800".
std::string fromUtf16(std::u16string_view s)
{
    std::string out;
    out.reserve(s.size());
    decodeUtf16(
        s.size(), [&](std::size_t i) { return s[i]; },
        [&](char32_t cp) { appendCodePoint(out, cp); },
        [&](char16_t unit) {
            out += "\\u";
            appendHex(out, unit, 4);
        });
    return out;
}
#endif

} // namespace

std::string visibleText(std::string_view text)
{
    return walkUtf8(text, [](std::string& out, char32_t cp) {
        if (isInvisible(cp)) {
            appendCode(out, cp);
        } else {
            appendUtf8(out, cp);
        }
    });
}

std::string visibleName(const std::filesystem::path& name)
{
#ifdef _WIN32
    const std::wstring& units = name.native();
    return fromUtf16(std::u16string(units.begin(), units.end()));
#else
    return walkUtf8(name.native(), appendCodePoint);
#endif
}

} // namespace tax
