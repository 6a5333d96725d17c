#include "tax/visible.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

struct NameCase
{
    std::filesystem::path name; // as the system gives it
    std::string shown;
};

} // namespace

// A name is shown as it decodes; what does not decode is named by its value, so two names that
// differ only there still read differently.
TEST(VisibleName, UndecodableUnitsAreNamed)
{
    const NameCase cases[] = {
        {std::filesystem::path(u8"Attività.pdf"), "Attivit\xC3\xA0.pdf"},
        {std::filesystem::path(u8"Attivita\u0300.pdf"), "Attivita\xCC\x80.pdf"}, // kept
        {std::filesystem::path(u8"lezione\u200F.txt"), "lezione\xE2\x80\x8F.txt"},
        {std::filesystem::path("x"), "x"},
#ifdef _WIN32
        {std::filesystem::path(std::wstring(L"Attivit\xD800.pdf")), "Attivit\\uD800.pdf"},
        {std::filesystem::path(std::wstring(L"\xDC00\xD83D\xDE00")), "\\uDC00\xF0\x9F\x98\x80"},
#else
        {std::filesystem::path("Attivit\xE0.pdf"), "Attivit\\xE0.pdf"},
        {std::filesystem::path("Attivit\xE8.pdf"), "Attivit\\xE8.pdf"},
        {std::filesystem::path("/tmp/\xC3/\xA0\xFF"), "/tmp/\\xC3/\\xA0\\xFF"},
        {std::filesystem::path("\xF4\x90\x80\x80"), "\\xF4\\x90\\x80\\x80"}, // past U+10FFFF
        {std::filesystem::path("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80"},
#endif
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(tax::visibleName(c.name), c.shown) << c.shown;
    }
}
