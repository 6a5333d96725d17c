// The file chooser of a table drop-down's "Altro file...", driven through the curve page with real
// key events: titled by what it chooses for, opened by Enter and never by the arrows, it lists
// the folders and .ini files of tabelle, opens what Enter, a double click or a typed path names,
// cancels on Esc, and hands the page what it then loads, with the page's notices. Its controls
// are named by their captions and show the focus ring. Run at scale 1 and 2.

#include "tests/support/focuslook.h"
#include "tests/support/startedwindow.h"
#include "tests/support/suitemain.h"
#include "ui/pages/curvepage.h"
#include "ui/platform/programfolder.h"
#include "ui/widgets/choosers/tablechooser.h"
#include "ui/widgets/choosers/tabledropdown.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

namespace {

const QString kShipped2026 = QStringLiteral(VELDRANO_SOURCE_DIR "/data/tabelle/IRPEF 2026.ini");
const QString kSep = QDir::separator();

// One key in the focused control, or a text typed into it key by key. In texts, %P stands for
// the Program folder (with its separator), %T for its tabelle folder, %S for a separator.
struct Step
{
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    const char* text = nullptr;
};
Step key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {key, modifiers, nullptr};
}
Step type(const char* text)
{
    return {Qt::Key_unknown, Qt::NoModifier, text};
}

struct KeysCase
{
    const char* name;
    std::vector<Step> steps;
    const char* compared; // the table the page then compares with; "" for none
    const char* notice;   // the one box shown, %P etc. as in the steps; "" for none
};

// tabelle holds archivio/ (IRPEF 2020.INI), IRPEF 2026.ini, IRPEF 2030.ini, leggimi.txt and
// .bozza.ini; the list shows archivio/, IRPEF 2026.ini, IRPEF 2030.ini, the first table current.
const std::vector<KeysCase> kKeys = {
    {"Enter opens the current table", {key(Qt::Key_Return)}, "IRPEF 2026", ""},
    {"Down, Enter", {key(Qt::Key_Down), key(Qt::Key_Return)}, "IRPEF 2030", ""},
    {"type-ahead in the list", {type("IRPEF 2030"), key(Qt::Key_Return)}, "IRPEF 2030", ""},
    {"Esc cancels", {key(Qt::Key_Down), key(Qt::Key_Escape)}, "", ""},
    {"Enter on Annulla cancels", {key(Qt::Key_Tab), key(Qt::Key_Tab), key(Qt::Key_Return)}, "", ""},
    {"into a folder",
     {key(Qt::Key_Home), key(Qt::Key_Return), key(Qt::Key_Return)},
     "IRPEF 2020",
     ""},
    {"into a folder and back with Backspace",
     {key(Qt::Key_Home), key(Qt::Key_Return), key(Qt::Key_Backspace), key(Qt::Key_Down),
      key(Qt::Key_Down), key(Qt::Key_Return)},
     "IRPEF 2030",
     ""},
    {"Alt+Up to the Program folder and back in",
     {key(Qt::Key_Up, Qt::AltModifier), key(Qt::Key_Return), key(Qt::Key_Return)},
     "IRPEF 2026",
     ""},
    {"typed full path",
     {key(Qt::Key_Backtab), key(Qt::Key_Backtab), key(Qt::Key_A, Qt::ControlModifier),
      type("%TIRPEF 2030.ini"), key(Qt::Key_Return)},
     "IRPEF 2030",
     ""},
    {"typed name in the folder listed",
     {key(Qt::Key_Backtab), key(Qt::Key_Backtab), type("IRPEF 2030.ini"), key(Qt::Key_Return)},
     "IRPEF 2030",
     ""},
    {"pasted path in quotes",
     {key(Qt::Key_Backtab), key(Qt::Key_Backtab), type("\"%TIRPEF 2030.ini\""),
      key(Qt::Key_Return)},
     "IRPEF 2030",
     ""},
    {"typed folder lists it, Enter opens its table",
     {key(Qt::Key_Backtab), key(Qt::Key_Backtab), type("%Tarchivio"), key(Qt::Key_Return),
      key(Qt::Key_Return)},
     "IRPEF 2020",
     ""},
    {"typed missing file gets the page's notice",
     {key(Qt::Key_Backtab), key(Qt::Key_Backtab), type("%Tassente.ini"), key(Qt::Key_Return)},
     "",
     "Tabella \"%Tassente.ini\" non usata: file o cartella non trovati. Il confronto resta "
     "com'era."},
    {"typed missing folder: a notice, the chooser stays",
     {key(Qt::Key_Backtab), key(Qt::Key_Backtab), type("%Pnessuna%S"), key(Qt::Key_Return),
      key(Qt::Key_Escape)},
     "",
     "La cartella non esiste: %Pnessuna%S"},
    {"emptied path box: Enter does nothing",
     {key(Qt::Key_Backtab), key(Qt::Key_Backtab), key(Qt::Key_Delete), key(Qt::Key_Return),
      key(Qt::Key_Escape)},
     "",
     ""},
    {"back in the list, Enter opens its entry, not the text typed",
     {key(Qt::Key_Backtab), key(Qt::Key_Backtab), type("assente.ini"), key(Qt::Key_Tab),
      key(Qt::Key_Tab), key(Qt::Key_Return)},
     "IRPEF 2026",
     ""},
};

} // namespace

class TableChooserTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedWindow> started_;

    T_PRINCIPALE& w() { return *started_->window; }
    const std::vector<ui::ShownBox>& boxes() { return started_->boxes.boxes(); }
    QString tabelle() { return started_->folder.path() + QStringLiteral("tabelle") + kSep; }

    void addTabelle()
    {
        QFile shipped(kShipped2026);
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        const ProgramFolder& folder = started_->folder;
        folder.addFolder(QStringLiteral("tabelle/archivio"));
        folder.addFile(QStringLiteral("tabelle/IRPEF 2026.ini"), shipped.readAll());
        folder.addFile(QStringLiteral("tabelle/IRPEF 2030.ini"),
                       "[Scaglioni]\nLimite1=28000\nLimite2=50000\nLimite3=10000000\n[Aliquote]\n"
                       "Aliquota1=23E-2\nAliquota2=30E-2\nAliquota3=43E-2\n");
        folder.addFile(QStringLiteral("tabelle/leggimi.txt"));
        folder.addFile(QStringLiteral("tabelle/.bozza.ini"));
        folder.addFile(QStringLiteral("tabelle/archivio/IRPEF 2020.INI"),
                       "[Scaglioni]\nLimite1=10000000\n[Aliquote]\nAliquota1=20E-2\n");
    }
    ui::CurvePage& showCurve()
    {
        w().PageControl1->setCurrentWidget(w().TabSheetCurva);
        if (!w().CurvaImposte)
            qFatal("the curve page was not built");
        return *w().CurvaImposte;
    }
    QString expand(QString text)
    {
        return text.replace(QStringLiteral("%T"), tabelle())
            .replace(QStringLiteral("%P"), started_->folder.path())
            .replace(QStringLiteral("%S"), kSep);
    }
    static QStringList shownEntries(const ui::TableChooser& chooser)
    {
        QStringList shown;
        for (int row = 0; row < chooser.ListBoxFile->count(); ++row)
            shown << chooser.ListBoxFile->item(row)->text();
        return shown;
    }
    static QWidget* focused() { return QApplication::focusWidget(); }

    // Takes "Altro file..." of "Confronta con" (End selects it, Enter opens it), with the page's
    // chooser shown and active but not modal (the watchdog closes modal windows), runs `use` on
    // it, and gives the page what it chose. Fails the test if the chooser is still open
    // afterwards.
    void compareWith(ui::CurvePage& page, const std::function<void(ui::TableChooser&)>& use)
    {
        bool leftOpen = false;
        page.setTablePicker(
            [&](QWidget* parent, const std::filesystem::path& folder, const QString& title) {
                ui::TableChooser chooser(folder, title, parent);
                chooser.show();
                chooser.activateWindow();
                // qWaitForWindowActive counts the main window's activity for its transient boxes.
                if (QTest::qWaitFor([&] { return QApplication::activeWindow() == &chooser; }))
                    use(chooser);
                leftOpen = chooser.isVisible();
                return !leftOpen && chooser.result() == QDialog::Accepted ? chooser.chosen()
                                                                          : std::filesystem::path();
            });
        QTest::keyClick(page.ComboBoxConfronto, Qt::Key_End); // "Altro file...", selected
        QTest::keyClick(page.ComboBoxConfronto, Qt::Key_Return);
        QVERIFY2(!leftOpen, "the chooser is still open");
    }

private Q_SLOTS:
    STARTED_WINDOW_FIXTURE

    void listsTheFoldersThenTheIniFilesOfTabelle()
    {
        addTabelle();
        ui::CurvePage& page = showCurve();
        compareWith(page, [&](ui::TableChooser& chooser) {
            QCOMPARE(chooser.windowTitle(), QStringLiteral("Confronta con: un altro file"));
            QCOMPARE(shownEntries(chooser), QStringList({QStringLiteral("archivio") + kSep,
                                                         "IRPEF 2026.ini", "IRPEF 2030.ini"}));
            QCOMPARE(chooser.ListBoxFile->currentRow(), 1);
            QVERIFY(chooser.ListBoxFile->currentItem()->isSelected());
            QCOMPARE(focused(), chooser.ListBoxFile);
            QCOMPARE(chooser.EditPercorso->text(), tabelle().chopped(1));
            QCOMPARE(chooser.LabelStato->text(), QString());
            QVERIFY(chooser.ButtonSu->isEnabled());
            QTest::keyClick(focused(), Qt::Key_Escape);
        });
        QCOMPARE(page.LabelConfronto->text(), QStringLiteral("Nessun confronto"));
        QVERIFY(boxes().empty());
    }

    void keysChooseWhatThePageLoads_data()
    {
        QTest::addColumn<int>("row");
        for (std::size_t row = 0; row < kKeys.size(); ++row)
            QTest::newRow(kKeys[row].name) << int(row);
    }
    void keysChooseWhatThePageLoads()
    {
        QFETCH(int, row);
        const KeysCase& test = kKeys[std::size_t(row)];
        addTabelle();
        ui::CurvePage& page = showCurve();
        compareWith(page, [&](ui::TableChooser& chooser) {
            for (const Step& step : test.steps) {
                QVERIFY(focused() && focused()->window() == &chooser);
                if (step.text)
                    QTest::keyClicks(focused(), expand(QString::fromUtf8(step.text)));
                else
                    QTest::keyClick(focused(), step.key, step.modifiers);
            }
        });
        const QString compared = QString::fromUtf8(test.compared);
        QCOMPARE(page.LabelConfronto->text(), compared.isEmpty()
                                                  ? QStringLiteral("Nessun confronto")
                                                  : QStringLiteral("Confronto con: ") + compared);
        const QString notice = expand(QString::fromUtf8(test.notice));
        QCOMPARE(boxes().size(), notice.isEmpty() ? std::size_t(0) : std::size_t(1));
        if (!notice.isEmpty())
            QCOMPARE(boxes().front().text, notice);
    }

    // On every table drop-down the keys that move a closed drop-down (Down past the end, Up,
    // Home, End) and the wheel only select "Altro file..." (and a file that holds no table):
    // Enter, or taking it in the open list, opens the chooser, titled by what it chooses for.
    // Left with it only selected, the drop-down shows the table in use again.
    void arrowsNeverOpenTheChooser_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("dropDown");
        QTest::addColumn<QString>("title");
        QTest::newRow("curve") << "curva"
                               << "ComboBoxConfronto"
                               << "Confronta con: un altro file";
        QTest::newRow("step by step, A") << "passo"
                                         << "ComboBoxTabellaA"
                                         << "Tabella A: un altro file";
        QTest::newRow("step by step, B") << "passo"
                                         << "ComboBoxTabellaB"
                                         << "Tabella B: un altro file";
        QTest::newRow("exercises") << "esercizi"
                                   << "ComboBoxTabella"
                                   << "Tabella: un altro file";
    }
    void arrowsNeverOpenTheChooser()
    {
        QFETCH(QString, page);
        QFETCH(QString, dropDown);
        QFETCH(QString, title);
        addTabelle();
        QWidget* tab = page == QLatin1String("curva")   ? w().TabSheetCurva
                       : page == QLatin1String("passo") ? w().TabSheetPasso
                                                        : w().TabSheetEsercizi;
        w().PageControl1->setCurrentWidget(tab);
        auto* combo = tab->findChild<ui::TableDropDown*>(dropDown);
        QVERIFY(combo);
        QStringList asked;
        combo->setTablePicker([&asked](QWidget*, const std::filesystem::path&, const QString& t) {
            asked << t;
            return std::filesystem::path();
        });
        combo->setFocus();
        QVERIFY(combo->hasFocus());
        for (int i = 0; i < combo->count() + 2; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentText(), ui::TableDropDown::kOther);
        QTest::keyClick(combo, Qt::Key_Home);
        const QString inUse = combo->itemText(0); // the last table a key took
        QTest::keyClick(combo, Qt::Key_End);
        QTest::keyClick(combo, Qt::Key_Up); // .bozza.ini, no table: only selected as well
        QCOMPARE(combo->currentText(), QStringLiteral(".bozza"));
        // One notch down, onto "Altro file...".
        QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
        QTest::keyClick(combo, Qt::Key_End);
        QVERIFY2(asked.isEmpty(), qPrintable(asked.join(u'|')));
        QVERIFY(boxes().empty());

        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(asked, QStringList{title});
        QCOMPARE(combo->currentText(), inUse); // cancelled

        combo->showPopup();
        QAbstractItemView* list = combo->view();
        list->setCurrentIndex(combo->model()->index(combo->count() - 1, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(asked, QStringList({title, title}));

        QTest::keyClick(combo, Qt::Key_End);
        QCOMPARE(combo->currentText(), ui::TableDropDown::kOther);
        combo->clearFocus();
        QCOMPARE(combo->currentText(), inUse);
        QCOMPARE(asked.size(), 2);
    }

    void doubleClickOpensFoldersAndTables()
    {
        addTabelle();
        ui::CurvePage& page = showCurve();
        compareWith(page, [&](ui::TableChooser& chooser) {
            QListWidget* list = chooser.ListBoxFile;
            const auto doubleClick = [list](int row) {
                // As the platform sends one: a click, then the second press as a double click.
                const QPoint at = list->visualItemRect(list->item(row)).center();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
            };
            doubleClick(0);
            QCOMPARE(chooser.EditPercorso->text(), tabelle() + QStringLiteral("archivio"));
            QCOMPARE(shownEntries(chooser), QStringList{"IRPEF 2020.INI"});
            QVERIFY(chooser.isVisible());
            doubleClick(0);
        });
        QCOMPARE(page.LabelConfronto->text(), QStringLiteral("Confronto con: IRPEF 2020"));
        QVERIFY(boxes().empty());
    }

    // Where tabelle is missing it opens in the Program folder; a folder without tables says so.
    void startsInTheNearestFolder_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("status");
        const QString none = QStringLiteral("Nessun file .ini in questa cartella.");
        QTest::newRow("no tabelle")
            << QStringList() << QStringList{"FAQ_DIDATTICHE" + kSep, "config.ini"} << QString();
        QTest::newRow("empty tabelle") << QStringList{"tabelle/"} << QStringList() << none;
        QTest::newRow("no tables in tabelle")
            << QStringList{"tabelle/vecchie/", "tabelle/leggimi.txt", "tabelle/ini"}
            << QStringList{"vecchie" + kSep} << none;
    }
    void startsInTheNearestFolder()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, shown);
        QFETCH(QString, status);
        for (const QString& file : files) {
            if (file.endsWith(QLatin1Char('/')))
                started_->folder.addFolder(file);
            else
                started_->folder.addFile(file);
        }
        ui::CurvePage& page = showCurve();
        compareWith(page, [&](ui::TableChooser& chooser) {
            QCOMPARE(shownEntries(chooser), shown);
            QCOMPARE(chooser.LabelStato->text(), status);
            QTest::keyClick(focused(), Qt::Key_Escape);
        });
        QVERIFY(boxes().empty());
    }

    void rootHasNothingAbove()
    {
        const std::filesystem::path root = ui::nativePath(QDir::rootPath());
        ui::TableChooser chooser(root, QStringLiteral("Tabella: un altro file"));
        QVERIFY(!chooser.ButtonSu->isEnabled());
        chooser.ButtonSuClick();
        QCOMPARE(chooser.folder(), root);
    }

#ifndef _WIN32
    // Names that are not UTF-8 are shown with their bytes made visible, and opened as they are.
    void undecodableNamesShownAndOpened()
    {
        const std::filesystem::path folder = QFile::encodeName(tabelle()).toStdString();
        std::filesystem::create_directories(folder / "vecchie \xE8");
        std::ofstream table(folder / "vecchie \xE8" / "Attivit\xE0.ini");
        table << "[Scaglioni]\nLimite1=10000000\n[Aliquote]\nAliquota1=2E-1\n";
        table.close();
        ui::CurvePage& page = showCurve();
        compareWith(page, [&](ui::TableChooser& chooser) {
            QCOMPARE(shownEntries(chooser), QStringList{"vecchie \\xE8/"});
            QTest::keyClick(focused(), Qt::Key_Return);
            QCOMPARE(chooser.EditPercorso->text(), tabelle() + QStringLiteral("vecchie \\xE8"));
            QCOMPARE(shownEntries(chooser), QStringList{"Attivit\\xE0.ini"});
            QTest::keyClick(focused(), Qt::Key_Return);
        });
        QCOMPARE(page.LabelConfronto->text(), QStringLiteral("Confronto con: Attivit\\xE0"));
        QCOMPARE(page.TabellaCurva->model()->index(1, 4).data().toString(),
                 QStringLiteral("€1.000,00")); // 5000 x 20 %
        QVERIFY(boxes().empty());
    }
#endif

    // Each control is named by its caption and explained; Tab goes round them all, and each
    // shows the focus ring when reached, at the scale the test runs at.
    void namedAndRingedAtTheKeyboard()
    {
        addTabelle();
        ui::CurvePage& page = showCurve();
        compareWith(page, [&](ui::TableChooser& chooser) {
            QCOMPARE(chooser.LabelPercorso->text(), QStringLiteral("Percorso:"));
            QCOMPARE(chooser.LabelPercorso->buddy(), chooser.EditPercorso);
            QCOMPARE(chooser.LabelElenco->buddy(), chooser.ListBoxFile);
            const std::pair<QWidget*, QString> named[] = {
                {chooser.ListBoxFile, chooser.LabelElenco->text().chopped(1)},
                {chooser.ButtonApri, QStringLiteral("Apri")},
                {chooser.ButtonAnnulla, QStringLiteral("Annulla")},
                {chooser.EditPercorso, QStringLiteral("Percorso")},
                {chooser.ButtonSu, QStringLiteral("Livello superiore")},
            };
            QApplication::setCursorFlashTime(0); // the box's text cursor stays put
            std::vector<QImage> unfocused;
            for (const auto& [control, name] : named) {
                QCOMPARE(control->accessibleName(), name);
                QVERIFY2(!control->accessibleDescription().isEmpty(), qPrintable(name));
                if (auto* button = qobject_cast<QPushButton*>(control))
                    QCOMPARE(button->text(), name);
                unfocused.push_back(lookOf(control));
            }
            QStringList faint;
            for (std::size_t i = 1; i <= std::size(named); ++i) {
                QTest::keyClick(focused(), Qt::Key_Tab);
                QWidget* control = named[i % std::size(named)].first;
                QCOMPARE(focused(), control);
                const QImage look = lookOf(control);
                const int perimeter = 2 * (look.width() + look.height());
                if (changedPixels(unfocused[i % std::size(named)], look) < perimeter)
                    faint << control->objectName();
            }
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(", ")));
            QTest::keyClick(focused(), Qt::Key_Escape);
        });
    }
};

SUITE_MAIN(TableChooserTests)
#include "test_tablechooser.moc"
