// A teaching note as the page "HELP" shows it in the browser: decoded as every text file is, its
// lines kept whatever ends them, and within a line nothing that hides or reorders the text.

#include "tax/note.h"
#include "tests/support/utf16.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

struct NoteCase
{
    const char* what;
    std::string bytes;
    std::optional<std::string> shown; // none: no text
};

const std::vector<NoteCase> kNotes = {
    {"empty", "", ""},
    {"one line, no end", "Scaglioni IRPEF", "Scaglioni IRPEF"},
    {"LF, CRLF and a lone CR end lines alike", "uno\ndue\r\ntre\rquattro",
     "uno\ndue\ntre\nquattro"},
    {"empty lines kept, the last end dropped", "a\n\n\nb\r\n", "a\n\n\nb"},
    {"CR LF split across lines is one end", "a\r\n\r\nb", "a\n\nb"},
    {"UTF-8 with its byte-order mark",
     "\xEF\xBB\xBF"
     "Perché €",
     "Perché €"},
    {"UTF-16LE with its byte-order mark", utf16le(u"Detrazioni\r\n\u20AC 1.000"),
     "Detrazioni\n€ 1.000"},
    {"UTF-16LE: an unpaired surrogate",
     utf16le(u"a\xD800"
             "b"),
     "a\xEF\xBF\xBD"
     "b"},
    {"tabs stay tabs", "Voce\tImporto", "Voce\tImporto"},
    {"a right-to-left override shown as its code",
     "fattura\xE2\x80\xAE"
     "fdp.exe",
     "fattura<U+202E>fdp.exe"},
    {"a zero-width space and a no-break space",
     "a\xE2\x80\x8B"
     "b\xC2\xA0"
     "c",
     "a<U+200B>b<U+00A0>c"},
    {"a form feed inside a line", "pagina\f2", "pagina<U+000C>2"},
    {"a byte that is not UTF-8 (Latin-1)", "perch\xE9", "perch\\xE9"},
    {"a NUL: no text (a PDF, a picture)", std::string("%PDF-1.4\n\0\x01", 11), std::nullopt},
    {"UTF-16 without its mark has NULs: no text", std::string("a\0b\0", 4), std::nullopt},
    {"UTF-16LE holding U+0000: no text", utf16le(std::u16string(u"a\0b", 3)), std::nullopt},
};

} // namespace

TEST(NoteText, ShownAsThePageShowsIt)
{
    for (const NoteCase& c : kNotes) {
        EXPECT_EQ(tax::noteText(c.bytes), c.shown) << c.what;
    }
}
