// The real executable: started offscreen from another folder, closed from outside, exit code 0.

#include "tests/support/programfolder.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

class ProcessTests : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void closesWithExitCodeZero()
    {
        // A Program folder with both start-up files, so no notice waits for a click.
        ProgramFolder programFolder;
        programFolder.addStartupFiles();
        const QString exe = programFolder.path() + "Veldrano";
        QVERIFY(QFile::copy(QStringLiteral(VELDRANO_EXE), exe));
        QTemporaryDir elsewhere;

        QProcess program;
        program.setWorkingDirectory(elsewhere.path());
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The close request stays pending until the program is ready to take it.
        program.setChildProcessModifier([] {
            sigset_t requests;
            sigemptyset(&requests);
            sigaddset(&requests, SIGTERM);
            sigprocmask(SIG_BLOCK, &requests, nullptr);
        });
        program.start(exe, {});
        QVERIFY(program.waitForStarted());
        QVERIFY2(!program.waitForFinished(500), "the program ended on its own");
        program.terminate();
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(ProcessTests)

#include "test_process.moc"
