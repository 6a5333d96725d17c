#include "tax/config.h"
#include "tax/textfile.h"
#include "tests/support/programdirectory.h"
#include "tests/support/utf16.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

const std::string kNotFound =
    "File di configurazione \"config.ini\" non trovato. Verranno usati i valori predefiniti.";
const std::string kPrefix = "Errore nel caricamento del file di configurazione: ";

// A fresh Program folder per test, named after the test.
class ConfigFile : public testing::Test
{
protected:
    static std::string testName()
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("config-") + info->test_suite_name() + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '-');
        return name;
    }

    fs::path ini() const { return folder_.ini(); }
    void write(const std::string& bytes) const { folder_.writeIni(bytes); }
    tax::ConfigResult load(const tax::Locale& locale = tax::kItalian)
    {
        return tax::CaricaConfigurazione(state_, folder_.path(), locale);
    }

    ProgramDirectory folder_{testName()};
    tax::ModuleState state_;
};

struct FileCase
{
    std::string name;
    std::string file;
    std::vector<double> limiti;
    std::vector<double> aliquote;
    const tax::Locale* locale = &tax::kItalian;
    friend void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }
};

class ConfigFiles : public ConfigFile, public testing::WithParamInterface<FileCase>
{
};

const std::vector<double> kLimiti{28000, 50000, 10000000};
const std::vector<double> kAliquote{0.23, 0.35, 0.43};

} // namespace

TEST_P(ConfigFiles, ReadWithoutNotice)
{
    const FileCase& c = GetParam();
    write(c.file);
    const tax::ConfigResult result = load(*c.locale);
    EXPECT_EQ(result.outcome, tax::ConfigOutcome::Read);
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(state_.LimitiScaglioni(), c.limiti);
    EXPECT_EQ(state_.Aliquote(), c.aliquote);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConfigFiles,
    testing::Values(
        FileCase{"AllSix",
                 "[Scaglioni]\nLimite1=15000\nLimite2=28000\nLimite3=50000\n"
                 "[Aliquote]\nAliquota1=0,23\nAliquota2=0,25\nAliquota3=0,35\n",
                 {15000, 28000, 50000},
                 {0.23, 0.25, 0.35}},
        FileCase{
            "OnlyLimite2", "[Scaglioni]\nLimite2=60000\n", {28000, 60000, 10000000}, kAliquote},
        FileCase{"Empty", "", kLimiti, kAliquote},
        FileCase{"LocaleDecimal", "[Aliquote]\nAliquota1=0,25\n", kLimiti, {0.25, 0.35, 0.43}},
        FileCase{"OtherDecimalIgnored", "[Aliquote]\nAliquota1=0.25\n", kLimiti, kAliquote},
        FileCase{"PointDecimal",
                 "[Aliquote]\nAliquota1=0.25\nAliquota2=0,3\n",
                 kLimiti,
                 {0.25, 0.35, 0.43},
                 &tax::kPointDecimal},
        FileCase{"ThousandsSeparatorIgnored", "[Scaglioni]\nLimite2=60.000\n", kLimiti, kAliquote},
        FileCase{"ExponentAndSpaces",
                 "[Scaglioni]\nLimite1=\"  2.8E4  \"\n",
                 {28000, 50000, 10000000},
                 kAliquote,
                 &tax::kPointDecimal},
        FileCase{"EmptyValueKeepsBuiltIn", "[Scaglioni]\nLimite3=\n", kLimiti, kAliquote},
        FileCase{"LettersKeepBuiltIn", "[Scaglioni]\nLimite1=abc\nLimite2=30000 ;old\n", kLimiti,
                 kAliquote},
        FileCase{"TooLargeKeepsBuiltIn", "[Scaglioni]\nLimite1=1e400\n", kLimiti, kAliquote},
        FileCase{"NoCheckOnValues",
                 "[Scaglioni]\nLimite1=90000\nLimite2=-5\n[Aliquote]\nAliquota3=43\n",
                 {90000, -5, 10000000},
                 {0.23, 0.35, 43}},
        FileCase{"CaseAndBlanks",
                 "  [ SCAGLIONI ]\r\n  limite1 = 30000 \r\n",
                 {30000, 50000, 10000000},
                 kAliquote},
        FileCase{"FirstWins",
                 "[Scaglioni]\nLimite1=1\nLimite1=2\n[scaglioni]\nLimite2=3\n",
                 {1, 50000, 10000000},
                 kAliquote},
        FileCase{"KeysOutsideTheirSection",
                 "Limite1=1\n[Aliquote]\nLimite2=2\n[Other]\nAliquota1=3\n", kLimiti, kAliquote},
        FileCase{"Utf16le",
                 utf16le(u"[Scaglioni]\r\nLimite1=30000\r\n[Aliquote]\r\nAliquota1=0,2\r\n"),
                 {30000, 50000, 10000000},
                 {0.2, 0.35, 0.43}},
        FileCase{"Utf8Bom",
                 "\xEF\xBB\xBF[Scaglioni]\nLimite1=30000\n",
                 {30000, 50000, 10000000},
                 kAliquote},
        // Cut at 2047 characters: the trailing letter falls off, or does not.
        FileCase{"CutLeavesANumber",
                 "[Scaglioni]\nLimite1=30000" + std::string(2042, ' ') + "x\n",
                 {30000, 50000, 10000000},
                 kAliquote},
        FileCase{"CutKeepsTheLetter", "[Scaglioni]\nLimite1=30000" + std::string(2041, ' ') + "x\n",
                 kLimiti, kAliquote}),
    [](const testing::TestParamInfo<FileCase>& info) { return info.param.name; });

TEST_F(ConfigFile, NoFileIsMissing)
{
    const tax::ConfigResult result = load();
    EXPECT_EQ(result.outcome, tax::ConfigOutcome::Missing);
    EXPECT_EQ(result.message, kNotFound);
    EXPECT_EQ(state_.LimitiScaglioni(), kLimiti);
    EXPECT_EQ(state_.Aliquote(), kAliquote);
}

TEST_F(ConfigFile, FolderOfThatNameIsMissing)
{
    fs::create_directory(ini());
    EXPECT_EQ(load().outcome, tax::ConfigOutcome::Missing);
#ifndef _WIN32
    fs::remove(ini());
    fs::create_directory(folder_.path() / "elsewhere");
    fs::create_directory_symlink(folder_.path() / "elsewhere", ini());
    EXPECT_EQ(load().outcome, tax::ConfigOutcome::Missing);
#endif
}

#ifndef _WIN32 // links, pipes, /proc and file modes
TEST_F(ConfigFile, DanglingLinkIsMissing)
{
    fs::create_symlink(folder_.path() / "nowhere.ini", ini());
    EXPECT_EQ(load().message, kNotFound);
}

#endif

TEST_F(ConfigFile, CurrentDirectoryIsNotLookedAt)
{
    const fs::path before = fs::current_path();
    fs::create_directory(folder_.path() / "cwd");
    std::ofstream(folder_.path() / "cwd" / "config.ini") << "[Scaglioni]\nLimite1=1\n";
    fs::current_path(folder_.path() / "cwd");
    const tax::ConfigResult result = load();
    fs::current_path(before);
    EXPECT_EQ(result.outcome, tax::ConfigOutcome::Missing);
    EXPECT_EQ(state_.LimitiScaglioni(), kLimiti);
}

#ifdef __EMSCRIPTEN__
// In the browser the program folder is the current folder, and a file in it is named relative
// to it, as the page's folder names config.ini; anything else keeps its absolute name, and so
// does everything while the current folder is the root.
TEST_F(ConfigFile, BrowserNamesItsFilesByTheirPlaceInItsFolder)
{
    const fs::path before = fs::current_path();
    const fs::path folder = fs::absolute(folder_.path()).lexically_normal();
    fs::current_path(folder);
    const fs::path elsewhere = folder.parent_path() / "altrove.ini";
    const std::vector<std::pair<fs::path, std::string>> cases = {
        {folder / "config.ini", "config.ini"},
        {"config.ini", "config.ini"},
        {folder / "tabelle" / "IRPEF 2024.ini", "tabelle/IRPEF 2024.ini"},
        {folder / "tabelle" / ".." / "config.ini", "config.ini"},
        {elsewhere, elsewhere.string()},
        {folder, folder.string()},
    };
    std::vector<std::string> shown;
    for (const auto& [path, expected] : cases)
        shown.push_back(tax::shownPath(path));
    // The notice of a config.ini over the reader's cap, as a teacher's served one gives.
    std::string bytes = "[Scaglioni]\n";
    bytes.resize(static_cast<std::size_t>(tax::kMaxTextFileBytes) + 1, ' ');
    write(bytes);
    const tax::ConfigResult tooLarge = load();
    fs::current_path("/");
    const std::string fromRoot = tax::shownPath(folder / "config.ini");
    fs::current_path(before);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(shown[i], cases[i].second) << cases[i].first;
    EXPECT_EQ(tooLarge.message,
              kPrefix + "Cannot read file \"config.ini\". File too large (over 64 MiB)");
    EXPECT_EQ(fromRoot, (folder / "config.ini").string());
}
#endif

#ifndef _WIN32 // links, pipes, /proc and file modes
// emscripten's file system has no named pipes.
#ifndef __EMSCRIPTEN__
TEST_F(ConfigFile, PipeIsNotOpened)
{
    ASSERT_EQ(::mkfifo(ini().c_str(), 0600), 0);
    const tax::ConfigResult result = load();
    EXPECT_EQ(result.outcome, tax::ConfigOutcome::Failed);
    EXPECT_EQ(result.message,
              kPrefix + "Cannot open file \"" + ini().string() + "\". Not a regular file");
    EXPECT_EQ(state_.LimitiScaglioni(), kLimiti);
}
#endif

// A folder named in Latin-1 on a UTF-8 system is read by its bytes and named with them visible.
TEST_F(ConfigFile, FolderNameNotUtf8)
{
    const fs::path latin1 = folder_.path() / "Attivit\xE0";
    fs::create_directory(latin1);
    std::ofstream(latin1 / "config.ini") << "[Scaglioni]\nLimite1=30000\n";
    EXPECT_EQ(tax::CaricaConfigurazione(state_, latin1, tax::kItalian).outcome,
              tax::ConfigOutcome::Read);
    EXPECT_EQ(state_.LimitiScaglioni()[0], 30000);

    fs::remove(latin1 / "config.ini");
    fs::create_symlink("/dev/null", latin1 / "config.ini"); // a device: not a regular file
    EXPECT_EQ(tax::CaricaConfigurazione(state_, latin1, tax::kItalian).message,
              kPrefix + "Cannot open file \"" + folder_.path().string() +
                  "/Attivit\\xE0/config.ini\". Not a regular file");
}

TEST_F(ConfigFile, ReadErrorFails)
{
    // Reading this file at offset 0 fails with an I/O error.
    std::FILE* probe = std::fopen("/proc/self/mem", "rb");
    if (probe == nullptr) {
        GTEST_SKIP() << "no /proc/self/mem";
    }
    std::fclose(probe);
    fs::create_symlink("/proc/self/mem", ini());
    const tax::ConfigResult result = load();
    EXPECT_EQ(result.outcome, tax::ConfigOutcome::Failed);
    EXPECT_TRUE(
        result.message.starts_with(kPrefix + "Cannot read file \"" + ini().string() + "\". "))
        << result.message;
    EXPECT_EQ(state_.LimitiScaglioni(), kLimiti);
    EXPECT_EQ(state_.Aliquote(), kAliquote);
}

TEST_F(ConfigFile, UnreadableFileFails)
{
    write("[Scaglioni]\nLimite1=1\n");
    fs::permissions(ini(), fs::perms::none);
    if (std::FILE* f = std::fopen(ini().c_str(), "rb")) {
        std::fclose(f);
        GTEST_SKIP() << "permissions do not bind this user";
    }
    const tax::ConfigResult result = load();
    EXPECT_EQ(result.outcome, tax::ConfigOutcome::Failed);
    EXPECT_TRUE(
        result.message.starts_with(kPrefix + "Cannot open file \"" + ini().string() + "\". "))
        << result.message;
    EXPECT_EQ(state_.LimitiScaglioni(), kLimiti);
}

// emscripten runs no other process.
#ifndef __EMSCRIPTEN__
// A file another program holds a write lease on (a stalled share acts alike): opening it for
// reading would wait until that program gives the lease up, up to the kernel's lease-break time
// of 45 s, with the window frozen meanwhile. It is refused at once instead.
TEST_F(ConfigFile, LeasedFileIsRefusedAtOnce)
{
    write("[Scaglioni]\nLimite1=1\n");
    const std::string path = ini().string();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        ::signal(SIGIO, SIG_IGN); // the request to give the lease up, which it keeps
        const int fd = ::open(path.c_str(), O_RDWR);
        const char leased = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_WRLCK) == 0 ? 'y' : 'n';
        [[maybe_unused]] const auto sent = ::write(ready[1], &leased, 1);
        ::sleep(5);
        ::_exit(0);
    }
    ::close(ready[1]);
    char leased = 'n';
    [[maybe_unused]] const auto got = ::read(ready[0], &leased, 1);
    ::close(ready[0]);
    const auto endHolder = [holder] {
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
    };
    if (leased != 'y') {
        endHolder();
        GTEST_SKIP() << "no leases on this file system";
    }
    const auto start = std::chrono::steady_clock::now();
    const tax::ConfigResult result = load();
    const auto took = std::chrono::steady_clock::now() - start;
    endHolder();
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_EQ(result.outcome, tax::ConfigOutcome::Failed);
    EXPECT_EQ(result.message,
              kPrefix + "Cannot open file \"" + path + "\". The file is in use by another program");
    EXPECT_EQ(state_.LimitiScaglioni(), kLimiti);
}

#endif
#endif

TEST(LeggiTabella, ReadsTheSixKeysInOrder)
{
    std::vector<std::pair<std::string, std::string>> asked;
    tax::ModuleState state;
    const auto result = tax::LeggiTabella(
        state,
        [&](std::string_view section, std::string_view key) {
            asked.emplace_back(section, key);
            return std::string("7");
        },
        tax::kItalian);
    EXPECT_EQ(result.outcome, tax::ConfigOutcome::Read);
    const std::vector<std::pair<std::string, std::string>> order{
        {"Scaglioni", "Limite1"},  {"Scaglioni", "Limite2"},  {"Scaglioni", "Limite3"},
        {"Aliquote", "Aliquota1"}, {"Aliquote", "Aliquota2"}, {"Aliquote", "Aliquota3"}};
    EXPECT_EQ(asked, order);
    EXPECT_EQ(state.LimitiScaglioni(), (std::vector<double>{7, 7, 7}));
    EXPECT_EQ(state.Aliquote(), (std::vector<double>{7, 7, 7}));
}

TEST(LeggiTabella, ErrorWhileReadingKeepsEntriesReadBefore)
{
    tax::ModuleState state;
    int reads = 0;
    const auto result = tax::LeggiTabella(
        state,
        [&](std::string_view, std::string_view) {
            if (++reads == 5) {
                throw tax::Error("Cannot read file \"config.ini\". Input/output error");
            }
            return std::string("0,5");
        },
        tax::kItalian);
    EXPECT_EQ(result.outcome, tax::ConfigOutcome::Failed);
    EXPECT_EQ(result.message, kPrefix + "Cannot read file \"config.ini\". Input/output error");
    EXPECT_EQ(reads, 5); // reading stops at once
    EXPECT_EQ(state.LimitiScaglioni(), (std::vector<double>{0.5, 0.5, 0.5}));
    EXPECT_EQ(state.Aliquote(), (std::vector<double>{0.5, 0.35, 0.43}));
}

// config.ini holds three brackets: reading it into a table of another length is a fault of the
// program, not an error of the file, and reads no key.
TEST(LeggiTabella, OnlyIntoThreeBrackets)
{
    tax::ModuleState state;
    state.TabellaScaglioni = {{15000, 28000, 50000, 10000000}, {0.23, 0.25, 0.35, 0.43}};
    int reads = 0;
    const auto read = [&](std::string_view, std::string_view) {
        ++reads;
        return std::string("7");
    };
    EXPECT_THROW(tax::LeggiTabella(state, read, tax::kItalian), std::logic_error);
    EXPECT_EQ(reads, 0);
}

// A second table, from a file of any name: the same rules, Missing without config.ini's text.
TEST_F(ConfigFile, AnyFileByTheSameRules)
{
    const fs::path file = folder_.path() / "IRPEF 2026.ini";
    tax::ModuleState table;
    EXPECT_EQ(tax::LeggiFileTabella(table, file, tax::kItalian).outcome,
              tax::ConfigOutcome::Missing);
    EXPECT_EQ(tax::LeggiFileTabella(table, file, tax::kItalian).message, "");

    std::ofstream(file) << "[Aliquote]\nAliquota2=0,33\nAliquota3=0.5\n";
    const tax::ConfigResult read = tax::LeggiFileTabella(table, file, tax::kItalian);
    EXPECT_EQ(read.outcome, tax::ConfigOutcome::Read);
    EXPECT_EQ(table.LimitiScaglioni(), kLimiti);
    EXPECT_EQ(table.Aliquote(), (std::vector<double>{0.23, 0.33, 0.43}));
    EXPECT_EQ(state_.Aliquote(), kAliquote); // config.ini's table is not touched
}
