#include "tax/tablefile.h"
#include "tax/textfile.h"
#include "tax/visible.h"
#include "tests/support/programdirectory.h"
#include "tests/support/utf16.h"

#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {

// A table file written into a fresh folder of its own.
class TableFile : public testing::Test
{
protected:
    fs::path write(const std::string& name, const std::string& bytes) const
    {
        const fs::path file = folder_.path() / name;
        // Binary mode keeps line ends and UTF-16 bytes as given; text mode on Windows would add a
        // carriage return before each newline. The unnamed stream is closed at the end of this
        // statement, so the file is complete before it is read. Writing the same name again
        // replaces the content.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    // Wraps a reason in the full sentence expected for a file on disk, which is named by its path.
    // The closing full stop is added here, so reasons are given without one.
    static std::string notice(const fs::path& file, const std::string& reason)
    {
        return "Tabella \"" + tax::visibleName(file) + "\" non usata: " + reason + ".";
    }

    // One folder per test and process: the suite also runs beside itself (the fallbacks' build).
    ProgramDirectory folder_{std::string("tablefile-") +
                             testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                             std::to_string(std::random_device{}())};
};

// Rates in exponent form have no decimal sign, so 23E-2 reads the same with a decimal comma or a
// decimal point.
const std::string kFourBrackets = "[Tabella]\nNome=IRPEF 2022\n"
                                  "[Scaglioni]\nLimite1=15000\nLimite2=28000\nLimite3=50000\n"
                                  "Limite4=10000000\n"
                                  "[Aliquote]\nAliquota1=23E-2\nAliquota2=25E-2\nAliquota3=35E-2\n"
                                  "Aliquota4=43E-2\n";

} // namespace

TEST_F(TableFile, ReadsEveryBracket)
{
    const tax::TableFileResult result =
        tax::readTableFile(write("t.ini", kFourBrackets), tax::kItalian);
    // Stops the test before an empty optional is dereferenced, and prints the notice, which holds
    // the reason.
    ASSERT_TRUE(result.table.has_value()) << result.notice;
    EXPECT_EQ(result.notice, "");
    EXPECT_EQ(result.table->name, "IRPEF 2022");
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments. The comparison is exact, so 23E-2 must read as the same double as 0.23.
    EXPECT_EQ(result.table->table,
              (tax::BracketTable{{15000, 28000, 50000, 10000000}, {0.23, 0.25, 0.35, 0.43}}));
}

// The rules of config.ini's reader: names in any letter case, the first of a repeated section
// or key, comments, quotes, UTF-16LE, numbers in the locale's notation; the name falls back to
// the file's.
TEST_F(TableFile, ReadByConfigIniRules)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        const tax::Locale* locale;
        std::string name;
        tax::BracketTable table;
    };
    // In the first case the second [Aliquote] is ignored whole, not merged: its Aliquota3 would
    // otherwise call for a Limite3. Cases without a Nome take the file's name less its extension.
    // The last one has the largest number of brackets allowed and uses the rates 0 and 1, both of
    // which are accepted.
    const std::vector<Case> cases{
        {"letter case, first wins",
         "[tabella]\nNOME=Prima\nNome=Seconda\n[SCAGLIONI]\nlimite1=100\nLimite1=5\nLIMITE2=200\n"
         "[aliquote]\naliquota1=0,1\naliquota2=0,2\n[Aliquote]\nAliquota3=0,3\n",
         &tax::kItalian,
         "Prima",
         {{100, 200}, {0.1, 0.2}}},
        {"point decimal, quotes, comments",
         "; commento\n[Scaglioni]\nLimite1=\"1000.5\"\n[Aliquote]\n;Aliquota1=0.9\nAliquota1=0.5\n",
         &tax::kPointDecimal,
         "mia tabella",
         {{1000.5}, {0.5}}},
        {"UTF-16LE",
         utf16le(u"[Tabella]\r\nNome=Anno \u20AC\r\n[Scaglioni]\r\nLimite1=10\r\n[Aliquote]\r\n"
                 u"Aliquota1=1\r\n"),
         &tax::kItalian,
         "Anno \u20AC",
         {{10}, {1.0}}},
        {"ten brackets",
         "[Scaglioni]\nLimite1=1\nLimite2=2\nLimite3=3\nLimite4=4\nLimite5=5\nLimite6=6\n"
         "Limite7=7\nLimite8=8\nLimite9=9\nLimite10=10\n[Aliquote]\nAliquota1=0\nAliquota2=0\n"
         "Aliquota3=0\nAliquota4=0\nAliquota5=0\nAliquota6=0\nAliquota7=0\nAliquota8=0\n"
         "Aliquota9=0\nAliquota10=1\n",
         &tax::kItalian,
         "mia tabella",
         {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}}},
    };
    // Both routes must give the same result for each case. The file has the same name each time,
    // so every case overwrites the one before.
    for (const Case& c : cases) {
        // From its file, and as bytes the browser's file picker hands over with the file's name.
        for (const tax::TableFileResult& result :
             {tax::readTableFile(write("mia tabella.ini", c.bytes), *c.locale),
              tax::readTableText(c.bytes, "mia tabella.ini", *c.locale)}) {
            ASSERT_TRUE(result.table.has_value()) << c.what << ": " << result.notice;
            EXPECT_EQ(result.table->name, c.name) << c.what;
            EXPECT_EQ(result.table->table, c.table) << c.what;
        }
    }
}

// Every fault names the file and the key, and no table is given.
TEST_F(TableFile, FaultsGiveTheirNotice)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        std::string reason;
    };
    // Two valid rates for the cases whose fault is in the limits. Two rates also call for two
    // limits, so a lone Limite1 is reported as a missing Limite2.
    const std::string rates2 = "[Aliquote]\nAliquota1=0,23\nAliquota2=0,35\n";
    // The keys present in either section tell how many brackets are expected, and the first one
    // lacking is named. If a later number exists in the same section, the notice adds that the
    // numbering has a gap. A key counts only in its own section, and Limite11 is refused for the
    // limit of ten before the missing Limite1 is noticed.
    const std::vector<Case> cases{
        {"empty file", "", "manca il valore di Limite1 nella sezione [Scaglioni]"},
        {"only a name", "[Tabella]\nNome=X\n",
         "manca il valore di Limite1 nella sezione [Scaglioni]"},
        {"a rate missing", "[Scaglioni]\nLimite1=1000\nLimite2=2000\n[Aliquote]\nAliquota1=0,2\n",
         "manca il valore di Aliquota2 nella sezione [Aliquote]"},
        {"a limit missing", "[Scaglioni]\nLimite1=1000\n" + rates2,
         "manca il valore di Limite2 nella sezione [Scaglioni]"},
        {"an empty value", "[Scaglioni]\nLimite1=1000\nLimite2=\n" + rates2,
         "manca il valore di Limite2 nella sezione [Scaglioni]"},
        {"the key in the other section",
         "[Scaglioni]\nLimite1=1000\n[Aliquote]\nLimite2=2000\nAliquota1=0,2\nAliquota2=0,3\n",
         "manca il valore di Limite2 nella sezione [Scaglioni]"},
        {"a gap in the limits",
         "[Scaglioni]\nLimite1=1000\nLimite3=3000\n[Aliquote]\nAliquota1=0\nAliquota2=0\n"
         "Aliquota3=0\n",
         "manca il valore di Limite2 nella sezione [Scaglioni], ma c'è Limite3: la numerazione "
         "non ha salti"},
        {"a gap in the rates",
         "[Scaglioni]\nLimite1=1000\nLimite2=2000\nLimite3=3000\n[Aliquote]\nAliquota1=0\n"
         "Aliquota3=0\n",
         "manca il valore di Aliquota2 nella sezione [Aliquote], ma c'è Aliquota3: la "
         "numerazione non ha salti"},
        {"eleven brackets", "[Scaglioni]\nLimite11=11\n",
         "Limite11 nella sezione [Scaglioni]: una tabella ha al "
         "massimo 10 scaglioni"},
        {"not a number", "[Scaglioni]\nLimite1=28.000\nLimite2=50000\n" + rates2,
         "Limite1 nella sezione [Scaglioni] vale \"28.000\", che non è un numero"},
        {"a hidden character",
         "[Scaglioni]\nLimite1=1000\nLimite2=2000\n[Aliquote]\n"
         "Aliquota1=0,2\nAliquota2=0,3\xE2\x80\x8F\n",
         "Aliquota2 nella sezione [Aliquote] vale \"0,3<U+200F>\", che non è un numero"},
        {"a point decimal under Italian settings",
         "[Scaglioni]\nLimite1=1000\nLimite2=2000\n[Aliquote]\nAliquota1=0.2\nAliquota2=0,3\n",
         "Aliquota1 nella sezione [Aliquote] vale \"0.2\", che non è un numero"},
        {"first limit zero", "[Scaglioni]\nLimite1=0\nLimite2=2000\n" + rates2,
         "Limite1 nella sezione [Scaglioni] vale 0: il primo limite deve essere maggiore di 0"},
        {"first limit negative", "[Scaglioni]\nLimite1=-5\nLimite2=2000\n" + rates2,
         "Limite1 nella sezione [Scaglioni] vale -5: il primo limite deve essere maggiore di 0"},
        {"limits falling", "[Scaglioni]\nLimite1=28000\nLimite2=15000\n" + rates2,
         "Limite2 nella sezione [Scaglioni] vale 15000, non più di Limite1 (28000): i limiti "
         "devono crescere"},
        {"limits equal", "[Scaglioni]\nLimite1=28000\nLimite2=28000\n" + rates2,
         "Limite2 nella sezione [Scaglioni] vale 28000, non più di Limite1 (28000): i limiti "
         "devono crescere"},
        {"a rate in percent",
         "[Scaglioni]\nLimite1=1000\nLimite2=2000\n[Aliquote]\n"
         "Aliquota1=23\nAliquota2=0,35\n",
         "Aliquota1 nella sezione [Aliquote] vale 23, fuori da 0-100 % (l'aliquota si scrive "
         "come frazione: 23E-2 = 23 %)"},
        {"a rate below 0",
         "[Scaglioni]\nLimite1=1000\nLimite2=2000\n[Aliquote]\n"
         "Aliquota1=0,2\nAliquota2=-0,01\n",
         "Aliquota2 nella sezione [Aliquote] vale -0,01, fuori da 0-100 % (l'aliquota si scrive "
         "come frazione: 23E-2 = 23 %)"},
        {"a rate just above 1", "[Scaglioni]\nLimite1=1000\n[Aliquote]\nAliquota1=1,0000001\n",
         "Aliquota1 nella sezione [Aliquote] vale 1,0000001, fuori da 0-100 % (l'aliquota si "
         "scrive come frazione: 23E-2 = 23 %)"},
    };
    for (const Case& c : cases) {
        const fs::path file = write("guasta.ini", c.bytes);
        // Under kItalian a point makes a number unreadable, so "28.000" is refused instead of
        // being taken as 28. Unreadable values are quoted as written, with hidden characters shown
        // as codes, and values out of range are printed with a decimal comma.
        const tax::TableFileResult result = tax::readTableFile(file, tax::kItalian);
        EXPECT_FALSE(result.table.has_value()) << c.what;
        EXPECT_EQ(result.notice, notice(file, c.reason)) << c.what;
        // Handed over as bytes, the file is named as its owner knows it: by its name alone.
        const tax::TableFileResult handed =
            tax::readTableText(c.bytes, "guasta.ini", tax::kItalian);
        EXPECT_FALSE(handed.table.has_value()) << c.what;
        EXPECT_EQ(handed.notice, "Tabella \"guasta.ini\" non usata: " + c.reason + ".") << c.what;
    }
}

// Files that are no table text: random bytes, and the 2026 table saved as UTF-16 big-endian,
// which the reader does not decode.
TEST_F(TableFile, HostileFilesAreRefused)
{
    // The standard fixes this engine's output for a given seed, so the noise is the same 4096
    // bytes on every platform and a failure can be repeated.
    std::mt19937 random(2026);
    std::string noise(4096, '\0');
    for (char& byte : noise) {
        byte = static_cast<char>(random() & 0xFF);
    }
    std::u16string table2026 = u"[Tabella]\r\nNome=IRPEF 2026\r\n[Scaglioni]\r\nLimite1=28000\r\n"
                               u"Limite2=50000\r\nLimite3=10000000\r\n[Aliquote]\r\n"
                               u"Aliquota1=23E-2\r\nAliquota2=33E-2\r\nAliquota3=43E-2\r\n";
    const std::string bigEndian = utf16be(table2026);
    // The last entry is the big-endian text less its first two bytes, the place of a byte order
    // mark in UTF-16, so the text is tried with and without that start.
    for (const std::string& bytes : {noise, bigEndian, bigEndian.substr(2)}) {
        const fs::path file = write("ostile.ini", bytes);
        const tax::TableFileResult result = tax::readTableFile(file, tax::kItalian);
        EXPECT_FALSE(result.table.has_value());
        // No section is recognised in any of them, so the notice is the one an empty file gets,
        // not one about the encoding.
        EXPECT_EQ(result.notice,
                  notice(file, "manca il valore di Limite1 nella sezione [Scaglioni]"));
    }
}

// A handed-over file's name shows in the notice and as the table's name as any name does: a
// bidirectional override would reverse what follows it, so it is written as its code.
TEST(TableText, NamedByItsNameMadeVisible)
{
    // Built from UTF-8 as the browser hands names over; a narrow string would be read in the
    // system's code page on Windows.
    const std::filesystem::path reversing(u8"tabella\u202Eini.exe");
    const tax::TableFileResult broken = tax::readTableText("[Tabella]\n", reversing, tax::kItalian);
    EXPECT_EQ(broken.notice, "Tabella \"tabella<U+202E>ini.exe\" non usata: manca il valore di "
                             "Limite1 nella sezione [Scaglioni].");
    // With no Nome, the table takes the file's name. Only the last extension is dropped, so ".exe"
    // stays in view, and the override character is written as its code here as well.
    const tax::TableFileResult unnamed =
        tax::readTableText("[Scaglioni]\nLimite1=10\n[Aliquote]\nAliquota1=1\n",
                           std::filesystem::path(u8"tabella\u202Eini.exe.ini"), tax::kItalian);
    ASSERT_TRUE(unnamed.table.has_value()) << unnamed.notice;
    EXPECT_EQ(unnamed.table->name, "tabella<U+202E>ini.exe");
}

// What is no file, or no file that may be read, is told in Italian: a table that has gone (a
// teacher deleted it during the lesson), a folder, a pipe, a file the user may not read.
TEST_F(TableFile, WhatIsNoFileGivesItsNotice)
{
    const fs::path missing = folder_.path() / "assente.ini";
    EXPECT_EQ(tax::readTableFile(missing, tax::kItalian).notice,
              notice(missing, "file o cartella non trovati"));
    const fs::path gone = write("IRPEF 2026.ini", kFourBrackets);
    ASSERT_TRUE(tax::readTableFile(gone, tax::kItalian).table.has_value());
    fs::remove(gone);
    EXPECT_EQ(tax::readTableFile(gone, tax::kItalian).notice,
              notice(gone, "file o cartella non trovati"));
    const fs::path folder = folder_.path() / "cartella.ini";
    fs::create_directory(folder);
    EXPECT_FALSE(tax::readTableFile(folder, tax::kItalian).table.has_value());
    EXPECT_EQ(tax::readTableFile(folder, tax::kItalian).notice,
              notice(folder, "file o cartella non trovati"));
    const fs::path huge = write("enorme.ini", "");
    fs::resize_file(huge, tax::kMaxTextFileBytes + 1);
    EXPECT_EQ(tax::readTableFile(huge, tax::kItalian).notice,
              notice(huge, "il file supera i 64 MiB"));
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__) // emscripten's file system has no named pipes
    const fs::path fifo = folder_.path() / "tubo.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(tax::readTableFile(fifo, tax::kItalian).notice,
              notice(fifo, "non è un file normale (è una pipe, un dispositivo o simili)"));
    const fs::path locked = write("chiusa.ini", kFourBrackets);
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    if (::access(locked.c_str(), R_OK) != 0) { // permissions bind this user
        EXPECT_EQ(tax::readTableFile(locked, tax::kItalian).notice,
                  notice(locked, "permesso negato"));
    }
#endif
}

// Bytes handed over are capped as a file is: one byte over refused with the same cause, named
// by the file's name alone.
TEST(TableText, OverTheReadersCapIsRefused)
{
    std::string bytes = kFourBrackets;
    bytes.resize(tax::kMaxTextFileBytes, ';');
    EXPECT_TRUE(tax::readTableText(bytes, "grande.ini", tax::kItalian).table.has_value());
    bytes.push_back(';');
    const tax::TableFileResult over = tax::readTableText(bytes, "grande.ini", tax::kItalian);
    EXPECT_FALSE(over.table.has_value());
    EXPECT_EQ(over.notice, "Tabella \"grande.ini\" non usata: il file supera i 64 MiB.");
}

TEST_F(TableFile, ListedInYearOrder)
{
    // The year is looked for anywhere in the name, so "2023 bis" falls between 2022 and 2030. Five
    // digits in a row are no year: "A 12345" goes with the names that have none, after the dated
    // ones. The extension matches in any letter case, and note.txt is left out.
    for (const char* name : {"note.txt", "mia tabella.ini", "IRPEF 2030.INI", "IRPEF 2022.ini",
                             "IRPEF 2021.ini", "A 12345.ini", "2023 bis.ini"}) {
        write(name, kFourBrackets);
    }
    // A folder with a table's name must not be listed. Its year, 2020, would put it first, so the
    // comparison below would show it at once.
    fs::create_directory(folder_.path() / "IRPEF 2020.ini");
    std::vector<std::string> names;
    for (const fs::path& file : tax::listTableFiles(folder_.path())) {
        names.push_back(file.filename().string());
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"IRPEF 2021.ini", "IRPEF 2022.ini", "2023 bis.ini",
                                        "IRPEF 2030.INI", "A 12345.ini", "mia tabella.ini"}));
    // A folder that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(tax::listTableFiles(folder_.path() / "assente").empty());
}
