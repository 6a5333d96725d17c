#include "tax/utf.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(Utf8, EveryCodePointRoundTrips)
{
    std::string out;
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            continue;
        }
        out.clear();
        tax::appendUtf8(out, cp);
        const std::size_t length = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
        ASSERT_EQ(out.size(), length) << std::hex << std::uint32_t{cp};
        const auto decoded = tax::decodeUtf8(out + "x"); // what follows is not taken
        ASSERT_TRUE(decoded.has_value()) << std::hex << std::uint32_t{cp};
        ASSERT_EQ(decoded->first, cp);
        ASSERT_EQ(decoded->second, length);
    }
}

TEST(Utf8, MalformedSequencesDoNotDecode)
{
    const std::vector<std::string> malformed{
        "\x80",             // a continuation byte alone
        "\xC0\x80",         // overlong NUL
        "\xC1\xBF",         // overlong U+007F
        "\xE0\x80\x80",     // overlong, three bytes
        "\xE0\x9F\xBF",     // overlong U+07FF
        "\xF0\x8F\xBF\xBF", // overlong U+FFFF
        "\xED\xA0\x80",     // a surrogate
        "\xED\xBF\xBF",     // the last surrogate
        "\xF4\x90\x80\x80", // past U+10FFFF
        "\xF5\x80\x80\x80", // no such lead byte
        "\xFF",
        "\xE2\x82",     // truncated
        "\xE2\x28\xAC", // a continuation missing
    };
    for (const std::string& bytes : malformed) {
        EXPECT_FALSE(tax::decodeUtf8(bytes).has_value()) << testing::PrintToString(bytes);
    }
}

TEST(Utf16, SurrogatesPairedOrReported)
{
    struct Case
    {
        std::u16string units;
        std::u32string points; // U+FFFD standing for each unpaired surrogate reported
    };
    const std::vector<Case> cases{
        {u"a\u00E9\u20AC", U"a\u00E9\u20AC"},
        {u"\xD83D\xDE00", U"\U0001F600"},
        {u"\xDBFF\xDFFF", U"\U0010FFFF"},
        {std::u16string{char16_t(0xD800)}, U"\uFFFD"},        // a high one at the end
        {std::u16string{char16_t(0xDC00), u'a'}, U"\uFFFDa"}, // a low one alone
        {std::u16string{char16_t(0xD800), u'a'}, U"\uFFFDa"}, // a high one without its low
        {std::u16string{char16_t(0xD800), char16_t(0xD800), char16_t(0xDC00)},
         U"\uFFFD\U00010000"}, // the second high pairs
        {std::u16string{char16_t(0xDC00), char16_t(0xD800)}, U"\uFFFD\uFFFD"}, // wrong order
    };
    for (const Case& c : cases) {
        std::u32string got;
        tax::decodeUtf16(
            c.units.size(), [&](std::size_t i) { return c.units[i]; },
            [&](char32_t cp) { got += cp; }, [&](char16_t) { got += U'\uFFFD'; });
        EXPECT_EQ(got, c.points) << testing::PrintToString(c.units);
    }
}
