// The real executable: started offscreen from another folder, closed from outside, exit code 0;
// where no window can open, exit code 1 and a message.

#include "tests/support/programfolder.h"
#include "tests/support/suitemain.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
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

    // A window that cannot open is a failure of start-up: exit code 1 and a message, no abort.
    void noWindowEndsWithCodeOne_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display"); // empty: none named
        QTest::newRow("no display") << "xcb"
                                    << "";
        QTest::newRow("display unreachable") << "xcb"
                                             << "unix:65535";
        QTest::newRow("platform plugin missing") << "nessuna"
                                                 << "";
    }
    void noWindowEndsWithCodeOne()
    {
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.insert("QT_QPA_PLATFORM", platform);
        if (!display.isEmpty())
            environment.insert("DISPLAY", display);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VELDRANO_EXE), {});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QString said = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(said.contains("Veldrano: impossibile aprire la finestra: nessuno schermo "
                               "raggiungibile o piattaforma grafica non caricabile."),
                 qPrintable(said));
    }
};

SUITE_GUILESS_MAIN(ProcessTests)

#include "test_process.moc"
