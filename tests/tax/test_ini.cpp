#include "tax/ini.h"
#include "tests/support/utf16.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct IniCase
{
    std::string name;
    std::string file;
    std::string section;
    std::string key;
    std::string value;
    friend void PrintTo(const IniCase& c, std::ostream* os) { *os << c.name; }
};

class IniRules : public testing::TestWithParam<IniCase>
{
};

} // namespace

TEST_P(IniRules, ValueText)
{
    const IniCase& c = GetParam();
    const tax::IniKey wanted[] = {{c.section, c.key}};
    EXPECT_EQ(tax::IniDocument::parse(c.file, wanted).value(c.section, c.key), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    ProfileReader, IniRules,
    testing::Values(
        IniCase{"Lf", "[S]\nk=1\nj=2\n", "S", "j", "2"},
        IniCase{"CrLf", "[S]\r\nk=1\r\nj=2\r\n", "S", "j", "2"},
        IniCase{"CrAlone", "[S]\rk=1\rj=2", "S", "j", "2"},
        IniCase{"BlankLinesBetween", "\n\n[S]\r\n\r\n\n\rk=1", "S", "k", "1"},
        IniCase{"LinesNamesAndValuesTrimmed", "  [ S ]  \n \t k \t=\t 1 2 \t\n", "S", "k", "1 2"},
        IniCase{"SectionUpToLastBracket", "[a]b]\nk=1", "a]b", "k", "1"},
        IniCase{"TextAfterBracketIgnored", "[S] ; note\nk=1", "S", "k", "1"},
        IniCase{"SplitAtFirstEquals", "[S]\nk = a=b", "S", "k", "a=b"},
        IniCase{"NoInlineComment", "[S]\nLimite1=30000 ;old", "S", "Limite1", "30000 ;old"},
        IniCase{"CommentLine", "[S]\n;k=1\n  ; k=2\nk=3", "S", "k", "3"},
        IniCase{"HashIsNotAComment", "[S]\n#k=1\nk=#2", "S", "#k", "1"},
        IniCase{"HashInValue", "[S]\n#k=1\nk=#2", "S", "k", "#2"},
        IniCase{"LineWithoutEqualsIsNoKey", "[S]\nk\nk=2", "S", "k", "2"},
        IniCase{"NamesIgnoreCase", "[sCaGlIoNi]\nLIMITE1=5", "Scaglioni", "limite1", "5"},
        IniCase{"FirstKeyWins", "[S]\nk=1\nK=2", "S", "k", "1"},
        IniCase{"FirstSectionWins", "[S]\nk=1\n[T]\nk=9\n[s]\nk=2\nj=3", "S", "k", "1"},
        IniCase{"RepeatedSectionAddsNothing", "[S]\nk=1\n[s]\nj=3", "S", "j", ""},
        IniCase{"KeysBeforeFirstSectionNotRead", "k=1\n[S]\nj=2", "S", "k", ""},
        IniCase{"BracketWithoutCloseIsNoSection", "[S]\n[T\nk=1", "S", "k", "1"},
        IniCase{"DoubleQuotesDropped", "[S]\nk=\"  1 \"", "S", "k", "  1 "},
        IniCase{"SingleQuotesDropped", "[S]\nk='1'", "S", "k", "1"},
        IniCase{"MixedQuotesKept", "[S]\nk=\"1'", "S", "k", "\"1'"},
        IniCase{"LoneQuoteKept", "[S]\nk=\"", "S", "k", "\""},
        IniCase{"EmptyQuotes", "[S]\nk=\"\"", "S", "k", ""},
        IniCase{"EmptyValue", "[S]\nk=\nk=5", "S", "k", ""},
        IniCase{"MissingSection", "[S]\nk=1", "T", "k", ""},
        IniCase{"MissingKey", "[S]\nk=1", "S", "j", ""},
        IniCase{"Utf8Bom", "\xEF\xBB\xBF[S]\nk=1", "S", "k", "1"},
        IniCase{"Utf8WithoutBom", "[S]\nk=\xC3\xA8", "S", "k", "\xC3\xA8"},
        IniCase{"Utf16le", utf16le(u"[S]\r\nk=0,25\r\n"), "S", "k", "0,25"},
        IniCase{"Utf16leNonAscii", utf16le(u"[Sè]\nk=€\U0001F600"), "Sè", "k", "€\U0001F600"},
        IniCase{"Utf16leUnpairedSurrogate", utf16le(u"[S]\nk=a\xD800"), "S", "k", "a\uFFFD"},
        IniCase{"Utf16leOddByteDropped", utf16le(u"[S]\nk=1") + "x", "S", "k", "1"},
        IniCase{"Utf16BigEndianIsNotRead", utf16be(u"[S]\nk=1"), "S", "k", ""}),
    [](const testing::TestParamInfo<IniCase>& info) { return info.param.name; });

namespace {

struct CutCase
{
    std::string name;
    std::string value;    // as written in the file
    std::string expected; // as read
    friend void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }
};

class ValueLimit : public testing::TestWithParam<CutCase>
{
};

} // namespace

// 2047 UTF-16 units: a character of four UTF-8 bytes counts two and is never split.
TEST_P(ValueLimit, KeepsAtMost2047Units)
{
    const CutCase& c = GetParam();
    const tax::IniKey wanted[] = {{"S", "k"}};
    EXPECT_EQ(tax::IniDocument::parse("[S]\nk=" + c.value + "\n", wanted).value("S", "k"),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cut, ValueLimit,
    testing::Values(CutCase{"Exactly2047", std::string(2047, '1'), std::string(2047, '1')},
                    CutCase{"Longer", std::string(2047, '1') + "x", std::string(2047, '1')},
                    CutCase{"TwoByteCharsCountOne", std::string(2046, '1') + "\xC3\xA8" + "x",
                            std::string(2046, '1') + "\xC3\xA8"},
                    CutCase{"PairNotSplit", std::string(2046, '1') + "\xF0\x9F\x98\x80",
                            std::string(2046, '1')},
                    CutCase{"PairFits", std::string(2045, '1') + "\xF0\x9F\x98\x80" + "x",
                            std::string(2045, '1') + "\xF0\x9F\x98\x80"},
                    CutCase{"CutAfterQuotesDropped", "\"" + std::string(2047, '2') + "\"",
                            std::string(2047, '2')}),
    [](const testing::TestParamInfo<CutCase>& info) { return info.param.name; });

TEST(IniDocument, AnyBytesAreSafe)
{
    std::string bytes;
    for (int i = 0; i < 4096; ++i) {
        bytes += static_cast<char>((i * 37) & 0xFF);
    }
    const tax::IniKey limite1[] = {{"Scaglioni", "Limite1"}};
    EXPECT_EQ(tax::IniDocument::parse(bytes, limite1).value("Scaglioni", "Limite1"), "");
    const tax::IniKey k[] = {{"S", "k"}, {"", "k"}, {"", ""}};
    EXPECT_EQ(tax::IniDocument::parse("\xFF\xFE", k).value("S", "k"), "");
    EXPECT_EQ(tax::IniDocument::parse("[", k).value("", "k"), "");
    EXPECT_EQ(tax::IniDocument::parse("[]\n=1", k).value("", ""), "1");
}

// Several wanted keys in one pass, each under the rules as if read alone; the others are not kept.
TEST(IniDocument, ReadsOnlyTheWantedKeys)
{
    const tax::IniKey wanted[] = {{"S", "a"}, {"T", "b"}, {"s", "C"}, {"U", "d"}};
    const auto doc =
        tax::IniDocument::parse("[T]\nb=1\n[S]\nc=2\nz=9\na=3\n[t]\nb=4\n[S]\na=5\n[U]\n", wanted);
    EXPECT_EQ(doc.value("s", "A"), "3");
    EXPECT_EQ(doc.value("T", "b"), "1");
    EXPECT_EQ(doc.value("S", "c"), "2");
    EXPECT_EQ(doc.value("U", "d"), "");
    EXPECT_EQ(doc.value("S", "z"), ""); // in the file, but not wanted
}
