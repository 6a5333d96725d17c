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

// A name is shown as it decodes; what does not decode, and a control that would break its line or
// reorder it, is named by its value, so two names that differ only there still read differently.
TEST(VisibleName, UndecodableUnitsAndControlsAreNamed)
{
    const NameCase cases[] = {
        {std::filesystem::path(u8"Attività.pdf"), "Attivit\xC3\xA0.pdf"},
        {std::filesystem::path(u8"Attivita\u0300.pdf"), "Attivita\xCC\x80.pdf"}, // kept
        {std::filesystem::path(u8"lezione\u200F.txt"), "lezione<U+200F>.txt"},
        {std::filesystem::path(u8"compiti\u202Efdp.exe"), "compiti<U+202E>fdp.exe"},
        {std::filesystem::path(u8"a\u2066b\u2069\u061C\u200E"),
         "a<U+2066>b<U+2069><U+061C><U+200E>"},
        {std::filesystem::path("riga\nnuova\tcolonna\r"),
         "riga<U+000A>nuova<U+0009>colonna<U+000D>"},
        {std::filesystem::path(u8"fine\u2028\u0085\u007F"), "fine<U+2028><U+0085><U+007F>"},
        {std::filesystem::path(u8"spazio\u00A0.txt"), "spazio\xC2\xA0.txt"}, // kept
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
