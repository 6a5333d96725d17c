// Failures told as what they are: a teaching folder the desktop cannot open and one the pupil
// cannot read each give a notice that names the folder and the cause, instead of nothing.
// Run as an unprivileged user where the suite is started by root (permissions bind then).

#include "tests/support/startedwindow.h"
#include "tests/support/suitemain.h"

#include <QListWidget>
#include <QTest>
#include <system_error>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

class FailuresTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedWindow> started_;

    T_PRINCIPALE& w() { return *started_->window; }
    const std::vector<ui::ShownBox>& boxes() { return started_->boxes.boxes(); }

private Q_SLOTS:
    STARTED_WINDOW_FIXTURE

    // No desktop opener (no file manager, xdg-open missing): the pick says so, once per pick.
    void folderNobodyOpensIsTold()
    {
        started_->folder.addFile(QStringLiteral("FAQ_DIDATTICHE/lezione.pdf"));
        int asked = 0;
        w().setFolderOpener([&asked](const QUrl&) {
            ++asked;
            return false;
        });
        auto now = std::chrono::steady_clock::time_point() + std::chrono::hours(1);
        w().setClock([&now] { return now; });
        w().PageControl1->setCurrentWidget(w().HELP);
        w().VisualizzaFileInListBox();
        QListWidget* list = w().ListBox1;
        QCOMPARE(list->count(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        QCOMPARE(asked, 1);
        QCOMPARE(boxes().size(), std::size_t(1));
        QCOMPARE(boxes()[0].kind, ui::BoxKind::Message);
        QCOMPARE(boxes()[0].text, QStringLiteral("Impossibile aprire la cartella: ") +
                                      started_->folder.teaching() +
                                      QStringLiteral(" (nessun programma del sistema apre le "
                                                     "cartelle)."));
        QCOMPARE(boxes()[0].whole, started_->folder.teaching());

        // Opened, the folder is what the desktop shows now: no notice.
        w().setFolderOpener([](const QUrl&) { return true; });
        now += std::chrono::seconds(2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        QCOMPARE(boxes().size(), std::size_t(1));
    }

#ifdef Q_OS_UNIX
    void unreadableFolderIsTold()
    {
        started_->folder.addFile(QStringLiteral("FAQ_DIDATTICHE/lezione.pdf"));
        const QByteArray teaching = QFile::encodeName(started_->folder.teaching());
        QCOMPARE(::chmod(teaching.constData(), 0), 0);
        const auto restore = qScopeGuard([&teaching] { ::chmod(teaching.constData(), 0700); });
        if (::access(teaching.constData(), R_OK) == 0)
            QSKIP("permissions do not bind this user");
        w().PageControl1->setCurrentWidget(w().HELP);
        w().VisualizzaFileInListBox();
        QCOMPARE(w().ListBox1->count(), 0);
        QCOMPARE(boxes().size(), std::size_t(1));
        QCOMPARE(boxes()[0].text,
                 QStringLiteral("Impossibile leggere la cartella: ") + started_->folder.teaching() +
                     QStringLiteral(" (") +
                     QString::fromLocal8Bit(
                         std::make_error_code(std::errc::permission_denied).message()) +
                     QStringLiteral(")."));
    }
#endif
};

SUITE_MAIN(FailuresTests)
#include "test_failures.moc"
