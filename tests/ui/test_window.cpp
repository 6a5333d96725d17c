// Start-up, the layout and the teaching-material folder.

#include "tests/support/modalwatchdog.h"
#include "tests/support/programfolder.h"
#include "tests/support/suitemain.h"
#include "tests/support/taborder.h"
#include "ui/chart/barchart.h"
#include "ui/widgets/boxes/messagebox.h"
#include "ui/window/Unit1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <chrono>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

const QString kConfigNotFound = QStringLiteral(
    "File di configurazione \"config.ini\" non trovato. Verranno usati i valori predefiniti.");

// The names of a folder's entries in the order the file system gives them, without Qt.
QStringList readdirOrder(const QString& folder)
{
    QStringList names;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    while (dirent* entry = dir ? ::readdir(dir) : nullptr)
        names << QFile::decodeName(entry->d_name);
    if (dir)
        ::closedir(dir);
    return names;
}

// A clock a second later at each reading: every pick falls outside the opener's guard.
T_PRINCIPALE::Clock secondByReading()
{
    return [now = std::chrono::steady_clock::time_point()]() mutable {
        return now += std::chrono::seconds(1);
    };
}

} // namespace

class WindowTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalWatchdog> watchdog_;
    std::unique_ptr<ui::BoxLog> boxes_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<tax::ModuleState> state_;
    std::unique_ptr<T_PRINCIPALE> window_;

    T_PRINCIPALE& start()
    {
        window_ = std::make_unique<T_PRINCIPALE>(*state_, folder_->path());
        return *window_;
    }
    template <typename T> T* find(const char* name) const
    {
        return window_->findChild<T*>(QLatin1String(name));
    }

private Q_SLOTS:
    void init()
    {
        watchdog_ = std::make_unique<ModalWatchdog>();
        boxes_ = std::make_unique<ui::BoxLog>();
        folder_ = std::make_unique<ProgramFolder>();
        state_ = std::make_unique<tax::ModuleState>();
    }
    void cleanup()
    {
        window_.reset();
        boxes_.reset();
        QVERIFY2(watchdog_->opened().isEmpty(), qPrintable(watchdog_->opened().join(", ")));
        watchdog_.reset();
    }

    void startsWithNoticesInOrderBeforeShowing()
    {
        T_PRINCIPALE& w = start();
        QCOMPARE(w.objectName(), QStringLiteral("_PRINCIPALE"));
        QVERIFY(!w.isVisible());
        const auto& shown = boxes_->boxes();
        QCOMPARE(shown.size(), std::size_t(2));
        QCOMPARE(shown[0].kind, ui::BoxKind::Message);
        QCOMPARE(shown[0].title, ui::applicationTitle());
        QCOMPARE(shown[0].text, "La cartella specificata non esiste: " + folder_->teaching());
        QCOMPARE(shown[1].kind, ui::BoxKind::Message);
        QCOMPARE(shown[1].text, kConfigNotFound);

        QCOMPARE(find<QListWidget>("ListBox1")->count(), 0);
        QCOMPARE(find<QComboBox>("ComboBoxReddito")->count(), 12);
        const char* const amounts[][2] = {
            {"EditLavoroDipendente", "1000"}, {"EditCarichiFamiliari", "500"},
            {"EditSpeseMediche", "300"},      {"EditVarie", "200"},
            {"EditLavoroAutonomo", "0"},      {"EditCreditoImposta", "1000"},
            {"EditContributiPre", "1000"},    {"EditAltreDetrazioni", "0"},
            {"EditAltreDeduzioni", "0"},
        };
        for (const auto& [name, text] : amounts)
            QCOMPARE(find<QLineEdit>(name)->text(), QLatin1String(text));
        for (QCheckBox* check : w.findChildren<QCheckBox*>())
            QVERIFY2(!check->isChecked(), qPrintable(check->objectName()));

        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(find<QTabWidget>("PageControl1")->currentWidget(), find<QWidget>("TabSheet1"));
    }

    void programFolderIsTheExecutablesInNativeNotation()
    {
        const QString folder = QCoreApplication::applicationDirPath() + "/FAQ_DIDATTICHE/";
        QVERIFY(!QFileInfo::exists(folder));
        window_ = std::make_unique<T_PRINCIPALE>(*state_);
        QVERIFY(!boxes_->boxes().empty());
        QCOMPARE(boxes_->boxes()[0].text,
                 "La cartella specificata non esiste: " + QDir::toNativeSeparators(folder));
    }

    void startUpRunsNoCalculation()
    {
        folder_->addStartupFiles();
        start();
        QVERIFY(boxes_->boxes().empty());
        for (const char* name : {"LabelRisultatoTasse", "LabelRedditoRimanente",
                                 "CalcoloScaglione1", "CalcoloScaglione2", "CalcoloScaglione3",
                                 "LabelDetrazioniTotali", "LabelDeduzioniTotali"})
            QCOMPARE(find<QLabel>(name)->text(), QStringLiteral("0"));
        for (const char* name : {"LabDa1", "LabDa2", "LabDa3"})
            QCOMPARE(find<QLabel>(name)->text(), QStringLiteral("___"));
        QVERIFY(find<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
        QVERIFY(find<chart::BarChart>("ChartTasse")->model().series().empty());
        QCOMPARE(find<chart::BarChart>("ChartTasse")->model().title(),
                 QStringLiteral("ISTOGRAMMA : IMPOSTE PER SCAGLIONI"));
        QCOMPARE(state_->RedditoTotale, 0.0);
    }

    void incomeListHasTwelveEntriesNoneSelected()
    {
        start();
        const auto* box = find<QComboBox>("ComboBoxReddito");
        QStringList entries;
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        QCOMPARE(entries,
                 QStringList({"10000", "15000", "20000", "25000", "30000", "40000", "50000",
                              "75000", "100000", "200000", "1000000", "10000000"}));
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(box->currentText(), QStringLiteral("10000"));
        QVERIFY(box->isEditable());
        QCOMPARE(box->maxVisibleItems(), 8);
    }

    void layoutKeepsPlacesAndDocksTheHeader_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::newRow("income box") << "ComboBoxReddito" << QRect(32, 46, 145, 40);
        QTest::newRow("big button") << "ButtonCalcolaTasse" << QRect(87, 447, 290, 71);
        QTest::newRow("deductions") << "Panel3" << QRect(474, 29, 391, 239);
        QTest::newRow("percentages") << "Panel2" << QRect(346, 33, 113, 136);
        QTest::newRow("chart") << "ChartTasse" << QRect(497, 274, 357, 294);
        QTest::newRow("wrapping result") << "CalcoloScaglione3" << QRect(157, 348, 289, 40);
        QTest::newRow("total on panel") << "Button1" << QRect(256, 172, 123, 25);
        QTest::newRow("memo") << "Memo1" << QRect(62, 11, 759, 486);
        QTest::newRow("list") << "ListBox1" << QRect(114, 32, 615, 461);
        QTest::newRow("picture") << "Image1" << QRect(120, 224, 641, 335);
    }
    void layoutKeepsPlacesAndDocksTheHeader()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        T_PRINCIPALE& w = start();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.resize(1200, 900);
        QTRY_COMPARE(find<QWidget>("Panel1")->geometry(), QRect(0, 0, 1200, 50));
        QCOMPARE(find<QWidget>("PageControl1")->geometry(), QRect(0, 50, 1200, 850));
        QCOMPARE(find<QWidget>(qPrintable(name))->geometry(), place);
    }

    // Every caption a pupil reads on a button, a check box or a fixed label, letter for letter.
    void captionsAreTheWindowsOwn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        const char* const captions[][2] = {
            {"ButtonCalcolaTasse", "Calcola IMPOSTE PROGRESSIVE"},
            {"Button1", "CALCOLA I TOTALI"},
            {"Button2", "STAMPA"},
            {"Button3", "CALCOLA"},
            {"ChecklavoroDipendente", "Lavoro Dipendente"},
            {"CheckCarichiFamiliari", "Carichi familiari"},
            {"CheckSpeseMediche", "Spese Mediche"},
            {"CheckVarie", "Varie"},
            {"ChecklavoroAutonomo", "Lavoro Autonomo"},
            {"CheckCreditiImposta", "Crediti Imposta"},
            {"CheckAltreDetrazioni", "Altre Detrazioni"},
            {"CheckContributiPre", "Contributi previdenziali"},
            {"CheckAltreDeduzioni", "Altre Deduzioni"},
            {"Label1", "IRPEF Imposta di Reddito sulle Persone Fisiche 2024 a tre scaglioni"},
            {"LabelREDDITOTOT", "SCEGLIERE UN REDDITO TOTALE"},
            {"Label6", "REDDITO TOTALE(Imponibile) - eventuali DEDUZIONI"},
            {"LabScaglione1", "Scaglione 1"},
            {"Label3", "ALIQUOTA  %"},
            {"LabelDetrazioni", "DETRAZIONI riducono l' imposta"},
            {"LabelDeduzioni", "DEDUZIONI riducono l'imponibile"},
            {"Label9", "CALCOLA PERCENT."},
            {"Label7", "PERCENT %"},
        };
        for (const auto& [name, caption] : captions)
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(caption);
    }
    void captionsAreTheWindowsOwn()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        start();
        QWidget* control = find<QWidget>(qPrintable(name));
        QVERIFY2(control, qPrintable(name));
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            QCOMPARE(button->text(), caption);
        else
            QCOMPARE(qobject_cast<QLabel*>(control)->text(), caption);
    }

    void controlsSayWhatTheyAreFor()
    {
        T_PRINCIPALE& w = start();
        QCOMPARE(find<QComboBox>("ComboBoxReddito")->accessibleName(),
                 QStringLiteral("Scegliere un reddito totale"));
        QCOMPARE(find<QLineEdit>("EditLavoroDipendente")->accessibleName(),
                 QStringLiteral("Importo Lavoro Dipendente"));
        QList<QWidget*> controls;
        for (auto* c : w.findChildren<QLineEdit*>())
            if (c->parentWidget()->objectName() != "ComboBoxReddito")
                controls << c;
        for (auto* c : w.findChildren<QComboBox*>())
            controls << c;
        for (auto* c : w.findChildren<QAbstractButton*>())
            if (c->objectName().startsWith("Button") || c->objectName().startsWith("Check"))
                controls << c;
        controls << find<QListWidget>("ListBox1") << find<QPlainTextEdit>("Memo1");
        QCOMPARE(controls.size(), 18 + 1 + 4 + 9 + 1 + 1);
        QSet<QString> names;
        for (QWidget* c : controls) {
            QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
            names.insert(c->accessibleName());
        }
        QCOMPARE(names.size(), controls.size());
        // Labels keep exposing their own text.
        for (QLabel* label : w.findChildren<QLabel*>())
            if (label->objectName() != "Image1")
                QVERIFY2(label->accessibleName().isEmpty(), qPrintable(label->objectName()));
    }

    void tabOrderFollowsTheTables()
    {
        T_PRINCIPALE& w = start();
        const QStringList expected = calculatorTabOrder();
        QStringList chain;
        QWidget* next = w.EditLimiteScaglione1;
        for (int i = 0; i < expected.size(); ++i, next = next->nextInFocusChain()) {
            while (next->focusPolicy() == Qt::NoFocus || next->objectName().isEmpty())
                next = next->nextInFocusChain();
            chain << next->objectName();
        }
        QCOMPARE(chain, expected);
    }

    void localeSettingsComeFromTheSystem()
    {
        // The tests run with LC_ALL=it_IT.UTF-8.
        QCOMPARE(T_PRINCIPALE::ImpostazioniLocali(), tax::kItalian);
    }

    // The introduction is longer than its box: its bar shows and scrolls to the last line.
    void introductionScrollsToItsEnd()
    {
        T_PRINCIPALE& w = start();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* intro = find<QTextEdit>("RichEdit1");
        QScrollBar* bar = intro->verticalScrollBar();
        QVERIFY(bar->isVisible());
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        const QTextBlock last = intro->document()->lastBlock().previous();
        QVERIFY(intro->viewport()->rect().contains(intro->cursorRect(QTextCursor(last)).center()));
    }

    void pagesShowTheirFixedContent()
    {
        start();
        QStringList tabs;
        const auto* pages = find<QTabWidget>("PageControl1");
        for (int i = 0; i < pages->count(); ++i)
            tabs << pages->tabText(i);
        QCOMPARE(tabs,
                 QStringList({"INTRODUZIONE AL SISTEMA FISCALE ITALIANO 2024",
                              "IMPOSTA IRPEF LORDA", "PROSPETTO RIASSUNTIVO", "HELP",
                              "CURVA DELLE IMPOSTE", "PASSO PASSO", "ESERCIZI", "BUSTA PAGA"}));
        const auto* intro = find<QTextEdit>("RichEdit1");
        QVERIFY(intro->isReadOnly());
        QCOMPARE(intro->document()->blockCount(), 23);
        const auto* picture = find<QLabel>("Image1");
        QCOMPARE(picture->pixmap().size(), QSize(768, 582));
        QVERIFY(picture->hasScaledContents());
        const auto* memo = find<QPlainTextEdit>("Memo1");
        QVERIFY(!memo->isReadOnly());
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->palette().color(QPalette::Base), QColor(Qt::black));
        QCOMPARE(memo->palette().color(QPalette::Text), QColor(0, 255, 0));
        QCOMPARE(memo->font().pixelSize(), 16);
        // Display-only bracket boxes show fixed texts.
        QCOMPARE(find<QLineEdit>("EditLimiteScaglione2")->text(),
                 QStringLiteral("Da: €28.001 a €50.000"));
        QCOMPARE(find<QLabel>("ALIQUOTA")->text(), QStringLiteral("ALIQUOTA  %"));
    }

    void listsFilesOnlyInFileSystemOrder()
    {
        folder_->addFolder("FAQ_DIDATTICHE/sottocartella");
        for (const char* name :
             {"a.pdf", "b.docx", ".nascosto", "LEGGIMI", "sottocartella/dentro.txt"})
            folder_->addFile(QStringLiteral("FAQ_DIDATTICHE/") + name);
        QVERIFY(QFile::link(folder_->teaching() + "a.pdf", folder_->teaching() + "collegamento"));
        folder_->addFile("config.ini", "");
        T_PRINCIPALE& w = start();
        QVERIFY(boxes_->boxes().empty());

        QStringList expected = readdirOrder(folder_->teaching());
        expected.removeAll(".");
        expected.removeAll("..");
        expected.removeAll("sottocartella");
        QStringList listed;
        for (int i = 0; i < w.ListBox1->count(); ++i)
            listed << w.ListBox1->item(i)->text();
        QCOMPARE(listed, expected);
        QCOMPARE(listed.size(), 5);
    }

    // Latin-1 names on a UTF-8 system: listed, each undecodable byte shown by its value, so
    // two names that differ only there still read differently.
    void listsNamesThatDoNotDecode()
    {
#ifndef Q_OS_UNIX
        QSKIP("Windows names files in UTF-16: every name decodes");
#endif
        folder_->addStartupFiles();
        const std::filesystem::path teaching = QFile::encodeName(folder_->teaching()).toStdString();
        // QTemporaryDir cannot remove names that do not decode.
        const auto removeNames = qScopeGuard([&teaching] {
            std::error_code ec;
            std::filesystem::remove_all(teaching, ec);
        });
        for (const char* name : {"Attivit\xE0.pdf", "Attivit\xE8.pdf", "Attivit\xC3\xA0.pdf"})
            QVERIFY(std::ofstream(teaching / name).good());
        T_PRINCIPALE& w = start();
        QVERIFY(boxes_->boxes().empty());
        QStringList listed;
        for (int i = 0; i < w.ListBox1->count(); ++i)
            listed << w.ListBox1->item(i)->text();
        listed.sort();
        QCOMPARE(listed, QStringList({"Attivit\\xE0.pdf", "Attivit\\xE8.pdf",
                                      QStringLiteral("Attivit\u00E0.pdf")}));
    }

    void emptyFolderListsNothingQuietly()
    {
        folder_->addStartupFiles();
        T_PRINCIPALE& w = start();
        QCOMPARE(w.ListBox1->count(), 0);
        QVERIFY(boxes_->boxes().empty());
    }

    void pickOpensTheFolderNeverTheFile()
    {
        folder_->addStartupFiles();
        folder_->addFile("FAQ_DIDATTICHE/uno.pdf");
        folder_->addFile("FAQ_DIDATTICHE/due.pdf");
        T_PRINCIPALE& w = start();
        QList<QUrl> opened;
        w.setFolderOpener([&opened](const QUrl& url) {
            opened << url;
            return true;
        });
        w.setClock(secondByReading());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.PageControl1->setCurrentWidget(w.HELP);
        QListWidget* list = w.ListBox1;
        QCOMPARE(list->count(), 2);
        // Reaching the list, by Tab from the tab bar or by entering the page, selects and opens
        // nothing: only a pick does.
        w.PageControl1->tabBar()->setFocus();
        QTRY_VERIFY(w.PageControl1->tabBar()->hasFocus());
        QTest::keyClick(w.PageControl1->tabBar(), Qt::Key_Tab);
        QTRY_VERIFY(list->hasFocus());
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(w.PageControl1->currentWidget(), w.HELP);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(list->hasFocus());
        QVERIFY(list->selectedItems().isEmpty());
        QVERIFY(opened.isEmpty());

        const QRect second = list->visualItemRect(list->item(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Up);
        const QUrl folderUrl = QUrl::fromLocalFile(folder_->teaching());
        QCOMPARE(opened, QList<QUrl>({folderUrl, folderUrl, folderUrl}));

        QVERIFY(QDir(folder_->teaching()).removeRecursively());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(opened.size(), 3);
        QCOMPARE(boxes_->boxes().size(), std::size_t(1));
        QCOMPARE(boxes_->boxes()[0].text, "La cartella non esiste: " + folder_->teaching());
    }

    // Holding an arrow key down picks entry after entry: one opener within a second of the last
    // open, the next once the second is over, by the mouse or the keyboard alike.
    void picksWithinASecondStartOneOpener()
    {
        folder_->addStartupFiles();
        for (int i = 0; i < 300; ++i)
            folder_->addFile(QStringLiteral("FAQ_DIDATTICHE/lezione%1.pdf").arg(i));
        T_PRINCIPALE& w = start();
        int opened = 0;
        w.setFolderOpener([&opened](const QUrl&) {
            ++opened;
            return true;
        });
        auto now = std::chrono::steady_clock::time_point() + std::chrono::hours(1);
        w.setClock([&now] { return now; });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.PageControl1->setCurrentWidget(w.HELP);
        QListWidget* list = w.ListBox1;
        list->setFocus();
        QTRY_VERIFY(list->hasFocus());

        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(opened, 1);
        const int first = list->currentRow();
        for (int press = 0; press < 298; ++press) {
            now += std::chrono::milliseconds(3);
            QTest::keyClick(list, Qt::Key_Down);
        }
        QCOMPARE(list->currentRow(), first + 298); // each press a pick
        QCOMPARE(opened, 1);                       // 894 ms after the open
        now += std::chrono::milliseconds(105);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->currentItem()).center());
        QCOMPARE(opened, 1); // 999 ms
        now += std::chrono::milliseconds(1);
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(opened, 2); // a second after the first open
        now += std::chrono::milliseconds(500);
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(opened, 2);
        now += std::chrono::milliseconds(500);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        QCOMPARE(opened, 3);

        // A folder gone is reported at every pick, inside the second too.
        QVERIFY(QDir(folder_->teaching()).removeRecursively());
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(opened, 3);
        QCOMPARE(boxes_->boxes().size(), std::size_t(2));
    }

    // The list's click is a left press on an entry and its release: dragging to another entry, or
    // out of the list, before letting go still picks; a double click picks once; a right click
    // and a click below the entries pick nothing.
    void mousePicksAsTheListDoes()
    {
        folder_->addStartupFiles();
        folder_->addFile("FAQ_DIDATTICHE/uno.pdf");
        folder_->addFile("FAQ_DIDATTICHE/due.pdf");
        T_PRINCIPALE& w = start();
        int opened = 0;
        w.setFolderOpener([&opened](const QUrl&) {
            ++opened;
            return true;
        });
        w.setClock(secondByReading());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.PageControl1->setCurrentWidget(w.HELP);
        QWidget* area = w.ListBox1->viewport();
        const QPoint first = w.ListBox1->visualItemRect(w.ListBox1->item(0)).center();
        const QPoint second = w.ListBox1->visualItemRect(w.ListBox1->item(1)).center();

        QTest::mousePress(area, Qt::LeftButton, {}, first);
        QTest::mouseMove(area, second);
        QTest::mouseRelease(area, Qt::LeftButton, {}, second);
        QCOMPARE(w.ListBox1->currentRow(), 1);
        QCOMPARE(opened, 1);

        QTest::mousePress(area, Qt::LeftButton, {}, second);
        QTest::mouseMove(area, QPoint(area->width() + 40, second.y()));
        QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(area->width() + 40, second.y()));
        QCOMPARE(opened, 2);

        QTest::mouseDClick(area, Qt::LeftButton, {}, first);
        QCOMPARE(opened, 3);

        QTest::mouseClick(area, Qt::RightButton, {}, second);
        QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(first.x(), area->height() - 5));
        QCOMPARE(opened, 3);
        QVERIFY(boxes_->boxes().empty());
    }
};

SUITE_MAIN(WindowTests)

#include "test_window.moc"
