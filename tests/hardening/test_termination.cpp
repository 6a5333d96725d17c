// A termination request (the session ending, Ctrl+C in a terminal, a hang-up) ends the program
// whatever box is up: a notice with no parent window, whose own loop outlives the window, closes
// with it, and the main loop ends with exit code 0.

#include "tests/support/suitemain.h"
#include "ui/platform/termination.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <csignal>

class TerminationTests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endsWhateverBoxIsUp_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void endsWhateverBoxIsUp()
    {
        QFETCH(int, signal);
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ui::TerminationRequests requests(window);
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Veldrano"),
                        QStringLiteral("La stampa non ha risposto."), QMessageBox::Ok);
        bool boxReturned = false;
        QTimer::singleShot(0, &box, [&box, &boxReturned] {
            box.exec();
            boxReturned = true;
        });
        QTimer::singleShot(200, [signal] { ::raise(signal); });
        // Only a request left unanswered gets here; it ends the test instead of hanging.
        QTimer::singleShot(10000, [] { QCoreApplication::exit(2); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(boxReturned);
        QVERIFY(!window.isVisible());
    }

    // A box opened after the request, by the handler that was waiting, does not wait for a click.
    void noBoxWaitsAfterTheRequest()
    {
        QWidget window;
        window.show();
        ui::TerminationRequests requests(window);
        int laterBox = -1;
        QTimer::singleShot(0, &window, [&laterBox] {
            QMessageBox first(QMessageBox::NoIcon, QStringLiteral("Veldrano"),
                              QStringLiteral("Primo"), QMessageBox::Ok);
            QTimer::singleShot(100, [] { ::raise(SIGTERM); });
            first.exec();
            QMessageBox second(QMessageBox::NoIcon, QStringLiteral("Veldrano"),
                               QStringLiteral("Secondo"), QMessageBox::Ok);
            laterBox = second.exec();
        });
        QTimer::singleShot(10000, [] { QCoreApplication::exit(2); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(laterBox != -1);
    }
};

SUITE_MAIN(TerminationTests)
#include "test_termination.moc"
