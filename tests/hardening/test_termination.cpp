// A termination request (the session ending, Ctrl+C in a terminal, a hang-up) ends the program
// whatever box is up: a box with no parent window, whose own loop outlives the window (Qt's, or
// the program's error box or notice opened while another program has the focus, as a print
// deadline's does), closes with it, and the main loop ends with exit code 0.

#include "tests/support/suitemain.h"
#include "ui/platform/termination.h"
#include "ui/widgets/boxes/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <csignal>

namespace {

enum class Box
{
    Qt,     // Qt's own, with no parent
    Error,  // the program's error box, as a print deadline gives it
    Notice, // the program's notice that keeps a path whole
};

void open(Box kind)
{
    switch (kind) {
    case Box::Qt: {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Veldrano"),
                        QStringLiteral("La stampa non ha risposto."), QMessageBox::Ok);
        box.exec();
        return;
    }
    case Box::Error:
        ui::ErrorBox::show(QStringLiteral("There is no default printer currently selected"));
        return;
    case Box::Notice:
        ui::MessageBox::show(
            QStringLiteral("La cartella specificata non esiste: /home/classe/FAQ_DIDATTICHE/"),
            QStringLiteral("/home/classe/FAQ_DIDATTICHE/"));
        return;
    }
}

} // namespace

class TerminationTests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endsWhateverBoxIsUp_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("box");
        const std::pair<const char*, Box> boxes[] = {
            {"Qt's box", Box::Qt}, {"error box", Box::Error}, {"notice", Box::Notice}};
        const std::pair<const char*, int> signals[] = {
            {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
        for (const auto& [boxName, box] : boxes)
            for (const auto& [signalName, signal] : signals)
                QTest::addRow("%s, %s", signalName, boxName) << signal << int(box);
    }
    void endsWhateverBoxIsUp()
    {
        QFETCH(int, signal);
        QFETCH(int, box);
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Another program has the focus: the program's boxes open with no parent.
        QApplication::setActiveWindow(nullptr);
        ui::TerminationRequests requests(window);
        bool boxReturned = false;
        QWidget* parent = &window;
        QTimer::singleShot(0, &window, [box, &boxReturned] {
            open(Box(box));
            boxReturned = true;
        });
        QTimer::singleShot(200, [signal, &parent] {
            if (QWidget* up = QApplication::activeModalWidget())
                parent = up->parentWidget();
            ::raise(signal);
        });
        // Only a request left unanswered gets here; it ends the test instead of hanging.
        QTimer::singleShot(10000, [] { QCoreApplication::exit(2); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(boxReturned);
        QCOMPARE(parent, nullptr);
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
