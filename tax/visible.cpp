#include "tax/visible.h"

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

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
        return;
    }
    const int trailing = cp < 0x800 ? 1 : cp < 0x10000 ? 2 : 3;
    constexpr std::array<unsigned char, 4> lead{0, 0xC0, 0xE0, 0xF0};
    out += static_cast<char>(lead[trailing] | (cp >> (6 * trailing)));
    for (int i = trailing - 1; i >= 0; --i) {
        out += static_cast<char>(0x80 | ((cp >> (6 * i)) & 0x3F));
    }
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

// The code point of the well-formed UTF-8 sequence at the start of `s` and its length; nullopt
// for a stray, overlong or truncated sequence, a surrogate or a value past U+10FFFF.
std::optional<std::pair<char32_t, std::size_t>> decodeUtf8(std::string_view s)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char first = byte(0);
    if (first < 0x80) {
        return std::pair{char32_t{first}, std::size_t{1}};
    }
    const std::size_t length = first >= 0xC2 && first <= 0xDF   ? 2
                               : first >= 0xE0 && first <= 0xEF ? 3
                               : first >= 0xF0 && first <= 0xF4 ? 4
                                                                : 0;
    if (length == 0 || s.size() < length) {
        return std::nullopt;
    }
    char32_t cp = first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return std::nullopt;
    }
    return std::pair{cp, length};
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
// UTF-16 (Windows names) to UTF-8; an unpaired surrogate is written as "\uD800".
std::string fromUtf16(std::u16string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char32_t unit = s[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            out += "\\u";
            appendHex(out, unit, 4);
        } else {
            appendCodePoint(out, unit);
        }
    }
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
