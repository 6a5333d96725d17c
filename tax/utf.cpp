/*
 * Turns code points into UTF-8 bytes and back, and brings a whole text file's bytes to UTF-8. The
 * UTF-16 branch sends what decodeUtf16 finds through appendUtf8 into the caller's storage. Other
 * input comes back as a view without copying, so bytes and storage must both outlive the result.
 */
#include "tax/utf.h"

#include <array>

namespace tax {

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
        return;
    }
    // Continuation bytes after the lead: U+20AC is below 0x10000, so 2, giving E2 82 AC.
    const int trailing = cp < 0x800 ? 1 : cp < 0x10000 ? 2 : 3;
    constexpr std::array<unsigned char, 4> lead{0, 0xC0, 0xE0, 0xF0};
    out += static_cast<char>(lead[trailing] | (cp >> (6 * trailing)));
    for (int i = trailing - 1; i >= 0; --i) {
        out += static_cast<char>(0x80 | ((cp >> (6 * i)) & 0x3F));
    }
}

std::optional<std::pair<char32_t, std::size_t>> decodeUtf8(std::string_view s)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char first = byte(0);
    if (first < 0x80) {
        return std::pair{char32_t{first}, std::size_t{1}};
    }
    // 80 to BF only continue a sequence, and C0, C1 and F5 to FF begin no valid one: all give 0.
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
    // Indexed by length: E0 80 80 passes the loop as 0, but 0 is below 0x800, so it is refused as
    // overlong.
    constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return std::nullopt;
    }
    return std::pair{cp, length};
}

std::string_view textOfFile(std::string_view bytes, std::string& storage)
{
    if (bytes.starts_with("\xFF\xFE")) {
        bytes.remove_prefix(2);
        // The units are read from bytes after this, so bytes must not be a view into storage.
        storage.clear();
        storage.reserve(bytes.size() / 2 * 3); // at most 3 bytes per unit
        decodeUtf16(
            bytes.size() / 2,
            [&](std::size_t i) {
                return static_cast<char32_t>(static_cast<unsigned char>(bytes[2 * i])) |
                       static_cast<char32_t>(static_cast<unsigned char>(bytes[2 * i + 1])) << 8;
            },
            [&](char32_t cp) { appendUtf8(storage, cp); },
            [&](char16_t) { appendUtf8(storage, kReplacementCharacter); });
        return storage;
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    return bytes;
}

} // namespace tax
