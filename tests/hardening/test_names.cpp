// Names that would lie: a teaching file or a comparison table whose name holds a bidirectional
// control, a line break or a tab is shown with those characters written as their codes, in the
// HELP list, on the curve page and in the table it copies, where the name stays one field. A PDF
// saved into a folder whose name is not UTF-8 goes into that folder, not one of a like name.

#include "tests/support/startedwindow.h"
#include "tests/support/suitemain.h"
#include "tests/support/temporaryfolder.h"
#include "ui/curve/curveplot.h"
#include "ui/pages/curvepage.h"
#include "ui/pages/esercizipage.h"
#include "ui/platform/programfolder.h"
#include "ui/widgets/choosers/tabledropdown.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <iterator>

class NamesTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedWindow> started_;

private Q_SLOTS:
    STARTED_WINDOW_FIXTURE

    void helpListShowsControlsByTheirCodes()
    {
        const QString overridden = QStringLiteral("compiti\u202Efdp.exe");
        started_->folder.addFile(QStringLiteral("FAQ_DIDATTICHE/") + overridden);
        started_->folder.addFile(QStringLiteral("FAQ_DIDATTICHE/isolato\u2067abc\u2069.pdf"));
        T_PRINCIPALE& w = *started_->window;
        w.PageControl1->setCurrentWidget(w.HELP);
        w.VisualizzaFileInListBox();
        QStringList listed;
        for (int i = 0; i < w.ListBox1->count(); ++i)
            listed << w.ListBox1->item(i)->text();
        listed.sort();
        QCOMPARE(listed, QStringList({QStringLiteral("compiti<U+202E>fdp.exe"),
                                      QStringLiteral("isolato<U+2067>abc<U+2069>.pdf")}));
    }

#ifdef Q_OS_UNIX // Windows refuses line breaks and tabs in names
    void tableNameStaysOneFieldAndOneLine()
    {
        const QString name = QStringLiteral("anno\t2026\nbis\u202E");
        started_->folder.addFile(name + QStringLiteral(".ini"),
                                 "[Scaglioni]\nLimite1=30000\n[Aliquote]\nAliquota1=23E-2\n");
        T_PRINCIPALE& w = *started_->window;
        w.PageControl1->setCurrentWidget(w.TabSheetCurva);
        ui::CurvePage* page = w.CurvaImposte;
        QVERIFY(page);
        const QString file = started_->folder.path() + name + QStringLiteral(".ini");
        page->setTablePicker([file](QWidget*, const std::filesystem::path&, const QString&) {
            return ui::nativePath(file);
        });
        QTest::keyClick(page->ComboBoxConfronto, Qt::Key_End);    // "Altro file...", selected
        QTest::keyClick(page->ComboBoxConfronto, Qt::Key_Return); // opens the chooser
        QVERIFY(started_->boxes.boxes().empty());

        const QString shown = QStringLiteral("anno<U+0009>2026<U+000A>bis<U+202E>");
        QCOMPARE(page->LabelConfronto->text(), QStringLiteral("Confronto con: ") + shown);
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(page->ButtonCopiaTabella, Qt::LeftButton);
        const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 23); // the header, 21 rows, nothing after the last line end
        const QStringList header = lines.front().split(QLatin1Char('\t'));
        QCOMPARE(header.size(), 6);
        QCOMPARE(header[4], QStringLiteral("Imposta lorda ") + shown + QStringLiteral(" (€)"));
        page->ChartCurva->setReadout(30000.0);
        QCOMPARE(page->LabelLettura->text().count(QLatin1Char('\n')), 1); // one line per table
    }

    // "caf\xE9" is Latin-1; decoded as UTF-8 and encoded again it would name "caf\uFFFD", which
    // may stand beside it holding a file of the same name.
    void pdfSavedIntoAFolderWhoseNameIsNotUtf8()
    {
        T_PRINCIPALE& w = *started_->window;
        w.PageControl1->setCurrentWidget(w.TabSheetEsercizi);
        ui::EserciziPage* page = w.Esercizi;
        QVERIFY(page);
        QTemporaryDir dir;
        const auto removed = qScopeGuard([&dir] { removeByItsBytes(dir); });
        const std::filesystem::path latin1 = ui::nativePath(dir.path()) / "caf\xE9";
        const std::filesystem::path twin = ui::nativePath(dir.path()) / "caf\xEF\xBF\xBD";
        std::filesystem::create_directory(latin1);
        const std::filesystem::path chosen = latin1 / "rel.pdf";
        page->setSavePicker([chosen](QWidget*) { return chosen; });
        QStringList asked;
        page->setOverwriteQuestion([&asked](QWidget*, const QString& where) {
            asked << where;
            return true;
        });
        const auto content = [](const std::filesystem::path& file) {
            std::ifstream in(file, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        // Alone, then beside its twin holding a rel.pdf of its own.
        for (const bool withTwin : {false, true}) {
            std::filesystem::remove(chosen);
            if (withTwin) {
                std::filesystem::create_directory(twin);
                std::ofstream(twin / "rel.pdf", std::ios::binary) << "altro";
            }
            QTest::mouseClick(page->ButtonSalvaPdf, Qt::LeftButton);
            const std::vector<ui::ShownBox>& boxes = started_->boxes.boxes();
            QVERIFY2(boxes.empty(), boxes.empty() ? "" : qPrintable(boxes.front().text));
            QVERIFY(asked.isEmpty());
            QCOMPARE(content(chosen).substr(0, 5), std::string("%PDF-"));
            if (withTwin)
                QCOMPARE(content(twin / "rel.pdf"), std::string("altro"));
        }
        // Saved again, the file chosen is the one the question names.
        QTest::mouseClick(page->ButtonSalvaPdf, Qt::LeftButton);
        QCOMPARE(asked, QStringList{dir.path() + QStringLiteral("/caf\\xE9/rel.pdf")});
        QCOMPARE(content(twin / "rel.pdf"), std::string("altro"));
    }
#endif
};

SUITE_MAIN(NamesTests)
#include "test_names.moc"
