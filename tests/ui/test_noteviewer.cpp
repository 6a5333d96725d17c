// The page "HELP"'s note reader of the browser, driven natively over the started window's list:
// a note opens in the list's place with its name and text as the engine decodes it, each way
// back (keys, the button by mouse and by keyboard) gives the list back its place, entry and
// focus, screen readers get names, and what cannot be shown gives its notice with the list kept.
// On the desktop the same reader opens by Enter while a screen reader reads the program.

#include "tests/support/startedwindow.h"
#include "tests/support/suitemain.h"
#include "tests/support/utf16.h"
#include "ui/widgets/access/accessibility.h"
#include "ui/widgets/zoom/zoom.h"
#include "ui/window/noteviewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>

class NoteViewerTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedWindow> started_;
    std::unique_ptr<ui::NoteViewer> viewer_;

    T_PRINCIPALE& w() { return *started_->window; }
    const std::vector<ui::ShownBox>& boxes() { return started_->boxes.boxes(); }

    // The teaching folder with `files`, listed again, on the page "HELP", the window active.
    void showHelp(const std::vector<std::pair<QString, QByteArray>>& files)
    {
        for (const auto& [name, bytes] : files)
            started_->folder.addFile(QStringLiteral("FAQ_DIDATTICHE/") + name, bytes);
        w().VisualizzaFileInListBox();
        // The desktop's own pick would open the folder; here the viewer stands in for it.
        w().setFolderOpener([](const QUrl&) { return true; });
        w().PageControl1->setCurrentWidget(w().HELP);
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        viewer_ = std::make_unique<ui::NoteViewer>(w().ListBox1,
                                                   ui::nativePath(started_->folder.teaching()));
    }
    int row(const QString& name)
    {
        const QList<QListWidgetItem*> found = w().ListBox1->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? -1 : w().ListBox1->row(found.front());
    }
    void expectList()
    {
        QVERIFY(!viewer_->isVisible());
        QVERIFY(w().ListBox1->isVisible());
    }

private Q_SLOTS:
    void init()
    {
        started_ = std::make_unique<StartedWindow>();
        QVERIFY(started_->boxes.boxes().empty());
        QVERIFY(QTest::qWaitForWindowExposed(started_->window.get()));
    }
    void cleanup()
    {
        ui::assumeScreenReader(std::nullopt);
        viewer_.reset();
        const QStringList opened = started_->watchdog.opened();
        started_.reset();
        QVERIFY2(opened.isEmpty(), qPrintable("modal windows opened: " + opened.join(", ")));
    }

    // Opened in the list's place; every way back returns the list with its entry and the focus.
    void opensAndGoesBack_data()
    {
        QTest::addColumn<std::function<void(ui::NoteViewer&)>>("goBack");
        const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            return std::function<void(ui::NoteViewer&)>(
                [k, m](ui::NoteViewer& v) { QTest::keyClick(v.MemoNota, k, m); });
        };
        QTest::newRow("Esc") << key(Qt::Key_Escape);
        QTest::newRow("Backspace") << key(Qt::Key_Backspace);
        QTest::newRow("Alt+Left") << key(Qt::Key_Left, Qt::AltModifier);
        QTest::newRow("button by mouse") << std::function<void(ui::NoteViewer&)>(
            [](ui::NoteViewer& v) { QTest::mouseClick(v.ButtonElenco, Qt::LeftButton); });
        QTest::newRow("Tab to the button, Space")
            << std::function<void(ui::NoteViewer&)>([](ui::NoteViewer& v) {
                   QTest::keyClick(v.MemoNota, Qt::Key_Tab);
                   QVERIFY(v.ButtonElenco->hasFocus());
                   QTest::keyClick(v.ButtonElenco, Qt::Key_Space);
               });
        QTest::newRow("Tab to the button, Esc")
            << std::function<void(ui::NoteViewer&)>([](ui::NoteViewer& v) {
                   QTest::keyClick(v.MemoNota, Qt::Key_Tab);
                   QTest::keyClick(v.ButtonElenco, Qt::Key_Escape);
               });
    }
    void opensAndGoesBack()
    {
        QFETCH(std::function<void(ui::NoteViewer&)>, goBack);
        showHelp({{QStringLiteral("01 Scaglioni.txt"), "Tre scaglioni.\n23 %, 35 %, 43 %.\n"},
                  {QStringLiteral("02 Deduzioni.txt"), "Deduzioni\r\nabbassano il reddito."}});
        const int picked = row(QStringLiteral("02 Deduzioni.txt"));
        QVERIFY(picked >= 0);
        w().ListBox1->setCurrentRow(picked);

        viewer_->open(QStringLiteral("02 Deduzioni.txt"));
        QVERIFY(boxes().empty());
        QVERIFY(viewer_->isVisible());
        QVERIFY(!w().ListBox1->isVisible());
        QCOMPARE(viewer_->geometry(), w().ListBox1->geometry());
        QCOMPARE(viewer_->LabelNota->text(), QStringLiteral("02 Deduzioni.txt"));
        QCOMPARE(viewer_->MemoNota->toPlainText(),
                 QStringLiteral("Deduzioni\nabbassano il reddito."));
        QVERIFY(viewer_->MemoNota->isReadOnly());
        QVERIFY(viewer_->MemoNota->hasFocus());
        QCOMPARE(viewer_->MemoNota->accessibleName(), QStringLiteral("Nota 02 Deduzioni.txt"));
        QCOMPARE(viewer_->ButtonElenco->accessibleName(), QStringLiteral("Torna all'elenco"));
        QVERIFY(!viewer_->MemoNota->accessibleDescription().isEmpty());

        goBack(*viewer_);
        expectList();
        QVERIFY(w().ListBox1->hasFocus());
        QCOMPARE(w().ListBox1->currentRow(), picked);
        QCOMPARE(w().ListBox1->count(), 2);
        QVERIFY(boxes().empty());

        // Another note replaces the first one's name and text.
        viewer_->open(QStringLiteral("01 Scaglioni.txt"));
        QCOMPARE(viewer_->LabelNota->text(), QStringLiteral("01 Scaglioni.txt"));
        QCOMPARE(viewer_->MemoNota->toPlainText(),
                 QStringLiteral("Tre scaglioni.\n23 %, 35 %, 43 %."));
    }

    // With a screen reader the arrows only move through the list, which tells where it is; Enter
    // opens the note inside the page, Esc gives the list back, a click still opens the folder.
    // Without one, a move is the list's pick, as specified, and Enter opens nothing.
    void readerMovesThroughTheListAndOpensByEnter()
    {
        showHelp({{QStringLiteral("uno.txt"), "primo"},
                  {QStringLiteral("due.txt"), "secondo"},
                  {QStringLiteral("tre.txt"), "terzo"}});
        int folders = 0;
        w().setFolderOpener([&folders](const QUrl&) {
            ++folders;
            return true;
        });
        auto now = std::chrono::steady_clock::time_point() + std::chrono::hours(1);
        w().setClock([&now] { return now += std::chrono::seconds(2); });
        QListWidget* list = w().ListBox1;
        ui::assumeScreenReader(true);
        list->setFocus();
        QTRY_VERIFY(list->hasFocus());
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(folders, 0);
        const int current = list->currentRow();
        const QString entry = list->currentItem()->text();
        QVERIFY2(
            list->accessibleDescription().startsWith(
                QStringLiteral("Elenco con 3 voci, %1 di 3: %2. ").arg(current + 1).arg(entry)),
            qPrintable(list->accessibleDescription()));

        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(viewer_->isVisible());
        QCOMPARE(viewer_->LabelNota->text(), entry);
        QVERIFY(viewer_->MemoNota->hasFocus());
        QCOMPARE(folders, 0);
        QTest::keyClick(viewer_->MemoNota, Qt::Key_Escape);
        expectList();
        QVERIFY(list->hasFocus());
        QCOMPARE(list->currentRow(), current);

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        QCOMPARE(folders, 1);

        ui::assumeScreenReader(false);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(folders, 2);
        QTest::keyClick(list, Qt::Key_Return);
        expectList();
        QCOMPARE(folders, 2);
        QVERIFY(boxes().empty());
    }

    // Opened while the window is zoomed, and zoomed after: the viewer keeps the list's place and
    // size, its button below its text.
    void keepsTheListsPlaceAtEveryZoom()
    {
        showHelp({{QStringLiteral("nota.txt"), "testo"}});
        ui::Zoom& zoom = *w().findChild<ui::Zoom*>();
        zoom.setPercent(200);
        // Built at the first pick, as the window builds it, while zoomed.
        viewer_ = std::make_unique<ui::NoteViewer>(w().ListBox1,
                                                   ui::nativePath(started_->folder.teaching()));
        viewer_->open(QStringLiteral("nota.txt"));
        QCoreApplication::processEvents();
        const auto keeps = [this] {
            QCOMPARE(viewer_->geometry(), w().ListBox1->geometry());
            QVERIFY(viewer_->MemoNota->geometry().bottom() < viewer_->ButtonElenco->y());
            QVERIFY(viewer_->ButtonElenco->geometry().bottom() <= viewer_->height());
        };
        keeps();
        zoom.setPercent(150);
        QCoreApplication::processEvents();
        keeps();
        zoom.setPercent(100);
        QCoreApplication::processEvents();
        keeps();
    }

    // The text as the engine decodes it, lines and tabs kept, what would hide shown as its code;
    // a name that does not decode is found by the name the list shows.
    void textDecodedAndMadeVisible()
    {
        showHelp({{QStringLiteral("unicode.txt"),
                   QByteArray::fromStdString(utf16le(u"Detrazioni\r\n\u20AC\t1.000\u202E"))},
                  {QStringLiteral("bom.txt"), "\xEF\xBB\xBF"
                                              "Perch\xC3\xA9?"}});
        viewer_->open(QStringLiteral("unicode.txt"));
        QCOMPARE(viewer_->MemoNota->toPlainText(),
                 QString::fromUtf8("Detrazioni\n\u20AC\t1.000<U+202E>"));
        viewer_->back();
        viewer_->open(QStringLiteral("bom.txt"));
        QCOMPARE(viewer_->MemoNota->toPlainText(), QString::fromUtf8("Perch\u00E9?"));
        QVERIFY(boxes().empty());
#ifndef _WIN32
        const std::filesystem::path odd =
            ui::nativePath(started_->folder.teaching()) / std::string("perch\xE9.txt");
        std::ofstream(odd) << "latino";
        viewer_->back();
        viewer_->open(QStringLiteral("perch\\xE9.txt"));
        const QString shown = viewer_->MemoNota->toPlainText();
        std::filesystem::remove(odd); // Qt's own removal cannot name it
        QCOMPARE(shown, QStringLiteral("latino"));
#endif
    }

    // What cannot be shown gives its notice; the list stays, and the page with it.
    void unreadableNotesGiveTheirNotice()
    {
        showHelp({{QStringLiteral("scheda.pdf"), QByteArray("%PDF-1.4\n\0\1\2", 12)},
                  {QStringLiteral("tolto.txt"), "c'era"}});
        const QString teaching = started_->folder.teaching();
        QVERIFY(QFile::remove(teaching + QStringLiteral("tolto.txt")));
        const std::pair<QString, QString> cases[] = {
            {QStringLiteral("scheda.pdf"),
             QStringLiteral("\"scheda.pdf\" non è un file di testo: qui si leggono solo le note "
                            "scritte come testo.")},
            {QStringLiteral("tolto.txt"),
             QStringLiteral("Il file non esiste: ") + teaching + QStringLiteral("tolto.txt")},
        };
        for (const auto& [entry, notice] : cases) {
            started_->boxes.clear();
            viewer_->open(entry);
            QCOMPARE(boxes().size(), std::size_t(1));
            QCOMPARE(boxes().back().text, notice);
            expectList();
        }
        // The folder gone after start-up: the pick's own notice.
        QVERIFY(QDir(teaching).removeRecursively());
        started_->boxes.clear();
        viewer_->open(QStringLiteral("scheda.pdf"));
        QCOMPARE(boxes().size(), std::size_t(1));
        QCOMPARE(boxes().back().text, QStringLiteral("La cartella non esiste: ") + teaching);
        expectList();
    }
};

SUITE_MAIN(NoteViewerTests)
#include "test_noteviewer.moc"
