// The real executable started as a hostile launcher leaves it: its standard streams closed, its
// error stream a pipe nobody reads, too few file descriptors. It starts and ends cleanly, or ends
// at once with a message and exit code 1; never hangs, never dies by a signal.

#include "tests/support/programfolder.h"
#include "tests/support/suitemain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The program caught SIGTERM: its window is up (it installs the handler right after showing it).
bool windowUp(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    }
    return false;
}

bool waitForWindow(QProcess& program)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        if (program.state() != QProcess::Running)
            return false;
        if (windowUp(program.processId()))
            return true;
        QTest::qWait(20);
    }
    return false;
}

QString target(qint64 pid, int fd)
{
    return QFile::symLinkTarget(QStringLiteral("/proc/%1/fd/%2").arg(pid).arg(fd));
}

} // namespace

class StreamsTests : public QObject
{
    Q_OBJECT

    ProgramFolder folder_;
    QString exe_;

    // The program in its Program folder, without XDG_RUNTIME_DIR, its streams as `modifier`
    // leaves them in the child.
    void start(QProcess& program, const std::function<void()>& modifier,
               const QStringList& environment = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        for (const QString& setting : environment)
            env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        program.setProcessEnvironment(env);
        program.setChildProcessModifier(modifier);
        program.start(exe_, {});
        QVERIFY(program.waitForStarted());
    }

    static void endsCleanly(QProcess& program)
    {
        program.terminate();
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        folder_.addStartupFiles();
        exe_ = folder_.path() + QStringLiteral("Veldrano");
        QVERIFY(QFile::copy(QStringLiteral(VELDRANO_EXE), exe_));
    }

    // Closed streams are taken by /dev/null before anything else can take their numbers.
    void closedStreamsAreOpenedOnDevNull()
    {
        QProcess program;
        program.setStandardInputFile(QProcess::nullDevice());
        start(program, [] {
            ::close(0);
            ::close(1);
            ::close(2);
        });
        QVERIFY(waitForWindow(program));
        for (int fd = 0; fd <= 2; ++fd)
            QCOMPARE(target(program.processId(), fd), QStringLiteral("/dev/null"));
        endsCleanly(program);
    }

    // Every warning written into a pipe whose reader has gone fails and is dropped. (Not every
    // category: Qt's accessibility debug output describes widgets being destroyed, which the
    // undefined-behaviour sanitizer rejects.)
    void brokenErrorStreamIsHarmless()
    {
        QProcess program;
        start(program,
              [] {
                  int ends[2];
                  if (::pipe(ends) != 0)
                      ::_exit(99);
                  ::close(ends[0]);
                  ::dup2(ends[1], 2);
                  ::close(ends[1]);
              },
              {QStringLiteral("QT_LOGGING_RULES=qt.qpa.*=true;qt.text.*=true;qt.widgets.*=true")});
        QVERIFY2(waitForWindow(program), "the program did not get to its window");
        endsCleanly(program);
    }

    // Too few descriptors: the same clear end at every start, never GLib's abort.
    void fewDescriptorsEndWithAMessage()
    {
        for (int run = 0; run < 5; ++run) {
            QProcess program;
            start(program, [] {
                const struct rlimit files = {16, 16};
                ::setrlimit(RLIMIT_NOFILE, &files);
            });
            QVERIFY(program.waitForFinished(30000));
            QCOMPARE(program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(program.exitCode(), 1);
            const QString said = QString::fromUtf8(program.readAllStandardError());
            QVERIFY2(said.startsWith(QStringLiteral(
                         "Veldrano: impossibile avviare: il sistema consente troppo pochi file "
                         "aperti (limite 16, ne servono almeno 64 liberi).")),
                     qPrintable(said));
        }
    }
};

SUITE_GUILESS_MAIN(StreamsTests)

#include "test_streams.moc"
