// A file written whole: the bytes land in the file named, byte for byte, or nowhere; a failure
// leaves the old file as it was and nothing beside it, and says why in the system's words and in
// Italian.

#include "tax/textfile.h"
#include "tax/visible.h"
#include "tests/support/programdirectory.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::string contentOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

class WholeFile : public testing::Test
{
protected:
    // Every name in the test's folder and below, relative to it.
    std::set<std::string> names() const
    {
        std::set<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(folder_.path()))
            found.insert(entry.path().lexically_relative(folder_.path()).generic_string());
        return found;
    }
    // The write that fails: nothing added or changed in the folder, the old file as it was, and
    // the Italian cause.
    void expectRefused(const fs::path& file, const std::string& cause)
    {
        const std::set<std::string> before = names();
        try {
            tax::writeWholeFile(file, "%PDF-nuovo");
            ADD_FAILURE() << "written: " << file;
        } catch (const tax::FileError& e) {
            EXPECT_EQ(e.cause(), cause) << file;
            EXPECT_EQ(std::string(e.what()).rfind(
                          "Cannot write file \"" + tax::shownPath(file) + "\". ", 0),
                      0u)
                << e.what();
        }
        EXPECT_EQ(names(), before) << file;
    }

    ProgramDirectory folder_{std::string("textfile-") +
                             testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                             std::to_string(std::random_device{}())};
};

} // namespace

TEST_F(WholeFile, NewAndReplacedFilesHoldTheBytesAlone)
{
    const fs::path file = folder_.path() / "scheda.pdf";
    const std::string bytes("%PDF-1.4\0\xFF\r\n fine", 16);
    tax::writeWholeFile(file, bytes);
    EXPECT_EQ(contentOf(file), bytes);
    tax::writeWholeFile(file, "%PDF-breve");
    EXPECT_EQ(contentOf(file), "%PDF-breve");
    tax::writeWholeFile(file, "");
    EXPECT_EQ(contentOf(file), "");
    EXPECT_EQ(names(), std::set<std::string>{"scheda.pdf"});
}

#ifndef _WIN32
// The name is the system's bytes: "caf\xE9" is not UTF-8, and a text decoded from it would name
// "caf\uFFFD" instead, which holds a file of its own here. (Not in the browser, which writes no
// file, its PDF a download, and whose file system keeps names as text.)
#ifndef __EMSCRIPTEN__
TEST_F(WholeFile, NamesThatAreNotUtf8AreWrittenAsTheyAre)
{
    const fs::path latin1 = folder_.path() / "caf\xE9";
    const fs::path replaced = folder_.path() / "caf\xEF\xBF\xBD";
    fs::create_directory(latin1);
    fs::create_directory(replaced);
    put(replaced / "rel.pdf", "altro");
    tax::writeWholeFile(latin1 / "rel.pdf", "%PDF-scelto");
    EXPECT_EQ(contentOf(latin1 / "rel.pdf"), "%PDF-scelto");
    EXPECT_EQ(contentOf(replaced / "rel.pdf"), "altro");
    tax::writeWholeFile(latin1 / "\xE8t\xE9.pdf", "%PDF-2");
    EXPECT_EQ(contentOf(latin1 / "\xE8t\xE9.pdf"), "%PDF-2");
    EXPECT_EQ(names(), (std::set<std::string>{"caf\xE9", "caf\xE9/rel.pdf", "caf\xE9/\xE8t\xE9.pdf",
                                              "caf\xEF\xBF\xBD", "caf\xEF\xBF\xBD/rel.pdf"}));
}
#endif

// A link is written through, as an editor saves a linked file; a file replaced keeps who may
// read it.
TEST_F(WholeFile, LinksFollowedAndPermissionsKept)
{
    const fs::path real = folder_.path() / "vera.pdf";
    const fs::path link = folder_.path() / "collegamento.pdf";
    put(real, "vecchio");
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    fs::create_symlink("vera.pdf", link);
    tax::writeWholeFile(link, "%PDF-nuovo");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contentOf(real), "%PDF-nuovo");
    struct stat status = {};
    ASSERT_EQ(::stat(real.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(names(), (std::set<std::string>{"collegamento.pdf", "vera.pdf"}));
}
#endif

// Each failure the system reports, with the old file whole and nothing beside it. (Not in the
// browser, which writes no file and whose file system reports other causes.)
#ifndef __EMSCRIPTEN__
TEST_F(WholeFile, FailuresLeaveEverythingAsItWas)
{
    put(folder_.path() / "file.txt", "un file");
    put(folder_.path() / "scheda.pdf", "la scheda di ieri");
    fs::create_directory(folder_.path() / "cartella.pdf");
    struct Case
    {
        const char* what;
        fs::path file;
        std::string cause;
    };
    const std::vector<Case> cases{
        {"folder missing", folder_.path() / "rimossa" / "scheda.pdf",
         "file o cartella non trovati"},
#ifdef _WIN32 // Windows finds no such path
        {"a file stands for the folder", folder_.path() / "file.txt" / "scheda.pdf",
         "file o cartella non trovati"},
#else
        {"a file stands for the folder", folder_.path() / "file.txt" / "scheda.pdf",
         "una parte del percorso non è una cartella"},
#endif
        {"a folder stands for the file", folder_.path() / "cartella.pdf",
         "al suo posto c'è una cartella"},
        {"a folder's path", folder_.path() / "", "al suo posto c'è una cartella"},
#ifdef _WIN32
        {"a colon, a hidden stream", folder_.path() / "scheda.pdf:flusso.pdf",
         "un nome di file non può contenere i caratteri \\ / : * ? \" < > |"},
#else
        {"a name too long", folder_.path() / (std::string(300, 'n') + ".pdf"),
         "il nome è troppo lungo"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefused(c.file, c.cause);
    }
    EXPECT_EQ(contentOf(folder_.path() / "scheda.pdf"), "la scheda di ieri");
}
#endif

#ifndef _WIN32
// Permissions bind every user but root.
TEST_F(WholeFile, WhatMayNotBeWrittenIsNotReplaced)
{
    const fs::path kept = folder_.path() / "protetta.pdf";
    put(kept, "da non toccare");
    ASSERT_EQ(::chmod(kept.c_str(), 0444), 0);
    const fs::path closed = folder_.path() / "chiusa";
    fs::create_directory(closed);
    ASSERT_EQ(::chmod(closed.c_str(), 0555), 0);
    if (::access(kept.c_str(), W_OK) == 0) {
        ::chmod(closed.c_str(), 0755);
        GTEST_SKIP() << "permissions do not bind this user";
    }
    expectRefused(kept, "permesso negato");
    expectRefused(closed / "scheda.pdf", "permesso negato");
    EXPECT_EQ(contentOf(kept), "da non toccare");
    ::chmod(closed.c_str(), 0755);
}

// A disk that fills while the file is written: here a size limit on the process's files, which
// fails the write as a full disk would (EFBIG instead of ENOSPC). The browser's file system
// has no such limit.
#ifndef __EMSCRIPTEN__
TEST_F(WholeFile, DiskFullWhileWritingKeepsTheOldFile)
{
    const fs::path file = folder_.path() / "scheda.pdf";
    put(file, "la scheda di ieri");
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::set<std::string> before = names();
    std::string cause;
    try {
        tax::writeWholeFile(file, std::string(64 * 1024, 'x'));
    } catch (const tax::FileError& e) {
        cause = e.cause();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(cause, "il file è più grande di quanto il disco ammetta");
    EXPECT_EQ(names(), before);
    EXPECT_EQ(contentOf(file), "la scheda di ieri");
}
#endif

// A full and a read-only file system, where the suite runs under tests/support/disks.sh, which
// mounts them in a namespace of the test's own and names them.
TEST(WholeFileDisks, FullAndReadOnlyDisksAreTold)
{
    const char* full = std::getenv("VELDRANO_FULL_DISK");
    const char* readOnly = std::getenv("VELDRANO_READONLY_DISK");
    if (!full || !readOnly)
        GTEST_SKIP() << "run by disks.sh only";
    for (const auto& [folder, cause] :
         {std::pair{fs::path(full), std::string("il disco è pieno")},
          std::pair{fs::path(readOnly), std::string("il disco è in sola lettura")}}) {
        const fs::path old = folder / "vecchia.pdf";
        const std::string before = contentOf(old);
        for (const fs::path& file : {folder / "nuova.pdf", old}) {
            try {
                tax::writeWholeFile(file, std::string(256 * 1024, 'x'));
                ADD_FAILURE() << "written: " << file;
            } catch (const tax::FileError& e) {
                EXPECT_EQ(e.cause(), cause) << file;
            }
        }
        EXPECT_FALSE(fs::exists(folder / "nuova.pdf"));
        EXPECT_EQ(contentOf(old), before);
    }
}
#endif

// The system's causes the notices name, in Italian; others in the system's words.
TEST(SystemCause, KnownCausesInItalian)
{
    const std::vector<std::pair<int, std::string>> cases{
        {ENOENT, "file o cartella non trovati"},
        {EACCES, "permesso negato"},
        {EPERM, "permesso negato"},
        {EROFS, "il disco è in sola lettura"},
        {ENAMETOOLONG, "il nome è troppo lungo"},
        {ENOSPC, "il disco è pieno"},
        {EISDIR, "al suo posto c'è una cartella"},
        {EIO, "errore di lettura o scrittura sul disco"},
    };
    for (const auto& [error, cause] : cases)
        EXPECT_EQ(tax::systemCause(error), cause) << error;
    EXPECT_EQ(tax::systemCause(EDOM),
              "errore del sistema (" + std::generic_category().message(EDOM) + ")");
}
