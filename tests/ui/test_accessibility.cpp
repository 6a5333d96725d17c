// The window through Qt's accessibility interfaces, as a screen reader or a speech user meets it:
// every focusable control named with its visible caption, and what a run shows readable in the
// accessibility tree.

#include "tax/questions.h"
#include "tests/support/reportlines.h"
#include "tests/support/suitemain.h"
#include "tests/support/windowsteps.h"
#include "ui/chart/barchart.h"
#include "ui/pages/esercizipage.h"
#include "ui/pages/sheetpreview.h"
#include "ui/print/pagedtext.h"
#include "ui/widgets/choosers/pagecombobox.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <map>
#include <set>

namespace {

// What a speech user says matches case-insensitively, spaces folded.
QString spoken(const QString& text)
{
    return text.simplified().toLower();
}

// Every interface in the tree under `root`, by the object it stands for (the first one met).
void collect(QAccessibleInterface* root, std::map<QObject*, QAccessibleInterface*>& found)
{
    if (!root)
        return;
    found.emplace(root->object(), root);
    for (int i = 0; i < root->childCount(); ++i)
        collect(root->child(i), found);
}

// A focusable control, where its visible caption comes from (controls joined by '+', '#n' for
// the tab of page n, nothing for none), and whether a longer explanation is due in its
// description.
struct Named
{
    const char* control;
    const char* captionFrom;
    bool explained = false;
};

const Named kNamed[] = {
    {"RichEdit1", "#0"},
    {"Image1", "", true}, // the infographic, named and described
    {"EditLimiteScaglione1", "LabScaglione1", true},
    {"EditAliquotaScaglione1", "LabScaglione1+ALIQUOTA", true},
    {"EditLimiteScaglione2", "LabScaglione2", true},
    {"EditAliquotaScaglione2", "LabScaglione2+Label3", true},
    {"EditLimiteScaglione3", "LabScaglione3", true},
    {"EditAliquotaScaglione3", "LabScaglione3+Label4", true},
    {"ButtonCalcolaTasse", "ButtonCalcolaTasse", true},
    {"ComboBoxReddito", "LabelREDDITOTOT"},
    {"ChecklavoroDipendente", "ChecklavoroDipendente"},
    {"CheckCarichiFamiliari", "CheckCarichiFamiliari"},
    {"CheckSpeseMediche", "CheckSpeseMediche"},
    {"CheckVarie", "CheckVarie"},
    {"ChecklavoroAutonomo", "ChecklavoroAutonomo"},
    {"CheckCreditiImposta", "CheckCreditiImposta"},
    {"CheckAltreDetrazioni", "CheckAltreDetrazioni"},
    {"CheckContributiPre", "CheckContributiPre"},
    {"CheckAltreDeduzioni", "CheckAltreDeduzioni"},
    {"EditLavoroDipendente", "ChecklavoroDipendente"},
    {"EditCarichiFamiliari", "CheckCarichiFamiliari"},
    {"EditSpeseMediche", "CheckSpeseMediche"},
    {"EditVarie", "CheckVarie"},
    {"EditLavoroAutonomo", "ChecklavoroAutonomo"},
    {"EditCreditoImposta", "CheckCreditiImposta"},
    {"EditAltreDetrazioni", "CheckAltreDetrazioni"},
    {"EditContributiPre", "CheckContributiPre"},
    {"EditAltreDeduzioni", "CheckAltreDeduzioni"},
    {"Button1", "Button1", true},
    {"EditAmount", "Label5", true},
    {"EditPercentage", "Label7", true},
    {"EditResult", "Label8", true},
    {"Button3", "Button3", true},
    // what a run shows, reached for reading only after the page's own stops
    {"LabelRisultatoTasse", "LabelRisultatoTasse", true},
    {"LabelRedditoRimanente", "LabelRedditoRimanente", true},
    {"CalcoloScaglione1", "CalcoloScaglione1", true},
    {"CalcoloScaglione2", "CalcoloScaglione2", true},
    {"CalcoloScaglione3", "CalcoloScaglione3", true},
    {"LabelDetrazioniTotali", "LabelDetrazioniTotali", true},
    {"LabelDeduzioniTotali", "LabelDeduzioniTotali", true},
    {"ChartTasse", ""}, // named by its title, described by its values
    {"Memo1", "#2", true},
    {"Button2", "Button2", true},
    {"ListBox1", "#3", true},
    {"EditRedditoMassimo", "LabelRedditoMassimo", true},
    {"ButtonDisegna", "ButtonDisegna", true},
    {"ComboBoxConfronto", "LabelConfronta", true},
    {"ButtonTogliConfronto", "ButtonTogliConfronto", true},
    {"ChartCurva", "#4"},
    {"TabellaCurva", ""}, // no caption of its own: its column headers name what it holds
    {"ButtonCopiaTabella", "ButtonCopiaTabella", true},
    {"ComboBoxEsempi", "LabelEsempi", true},
    {"ComboBoxTabellaA", "LabelTabellaA", true},
    {"EditRedditoA", "LabelRedditoA", true},
    {"CheckContributiPreA", "CheckContributiPreA"},
    {"EditContributiPreA", "CheckContributiPreA"},
    {"CheckAltreDeduzioniA", "CheckAltreDeduzioniA"},
    {"EditAltreDeduzioniA", "CheckAltreDeduzioniA"},
    {"CheckLavoroDipendenteA", "CheckLavoroDipendenteA"},
    {"EditLavoroDipendenteA", "CheckLavoroDipendenteA"},
    {"CheckCarichiFamiliariA", "CheckCarichiFamiliariA"},
    {"EditCarichiFamiliariA", "CheckCarichiFamiliariA"},
    {"CheckSpeseMedicheA", "CheckSpeseMedicheA"},
    {"EditSpeseMedicheA", "CheckSpeseMedicheA"},
    {"CheckVarieA", "CheckVarieA"},
    {"EditVarieA", "CheckVarieA"},
    {"CheckLavoroAutonomoA", "CheckLavoroAutonomoA"},
    {"EditLavoroAutonomoA", "CheckLavoroAutonomoA"},
    {"CheckCreditiImpostaA", "CheckCreditiImpostaA"},
    {"EditCreditiImpostaA", "CheckCreditiImpostaA"},
    {"CheckAltreDetrazioniA", "CheckAltreDetrazioniA"},
    {"EditAltreDetrazioniA", "CheckAltreDetrazioniA"},
    {"ComboBoxTabellaB", "LabelTabellaB", true},
    {"EditRedditoB", "LabelRedditoB", true},
    {"CheckContributiPreB", "CheckContributiPreB"},
    {"EditContributiPreB", "CheckContributiPreB"},
    {"CheckAltreDeduzioniB", "CheckAltreDeduzioniB"},
    {"EditAltreDeduzioniB", "CheckAltreDeduzioniB"},
    {"CheckLavoroDipendenteB", "CheckLavoroDipendenteB"},
    {"EditLavoroDipendenteB", "CheckLavoroDipendenteB"},
    {"CheckCarichiFamiliariB", "CheckCarichiFamiliariB"},
    {"EditCarichiFamiliariB", "CheckCarichiFamiliariB"},
    {"CheckSpeseMedicheB", "CheckSpeseMedicheB"},
    {"EditSpeseMedicheB", "CheckSpeseMedicheB"},
    {"CheckVarieB", "CheckVarieB"},
    {"EditVarieB", "CheckVarieB"},
    {"CheckLavoroAutonomoB", "CheckLavoroAutonomoB"},
    {"EditLavoroAutonomoB", "CheckLavoroAutonomoB"},
    {"CheckCreditiImpostaB", "CheckCreditiImpostaB"},
    {"EditCreditiImpostaB", "CheckCreditiImpostaB"},
    {"CheckAltreDetrazioniB", "CheckAltreDetrazioniB"},
    {"EditAltreDetrazioniB", "CheckAltreDetrazioniB"},
    {"TabellaPassi", "", true}, // the step lines as a table: its column headers, A, B − A, B
    {"ButtonCopia", "ButtonCopia", true},
    {"ButtonStampa", "ButtonStampa", true},
    {"ComboBoxTipo", "LabelTipo", true},
    {"EditNumeroEsercizi", "LabelNumeroEsercizi"},
    {"EditRedditoDa", "LabelRedditoDa", true},
    {"EditRedditoFinoA", "LabelRedditoFinoA"},
    {"EditPasso", "LabelPasso"},
    {"ComboBoxTabella", "LabelTabella"},
    {"ComboBoxAnno", "LabelAnno", true},
    {"ComboBoxVoci", "LabelVoci", true},
    {"ComboBoxMensilitaGiorni", "LabelMensilitaGiorni", true},
    {"EditNumeroScheda", "LabelNumeroScheda", true},
    {"ButtonNuovaScheda", "ButtonNuovaScheda", true},
    {"EditVersioni", "LabelVersioni", true},
    {"ButtonStampaScheda", "ButtonStampaScheda", true},
    {"ButtonStampaSoluzioni", "ButtonStampaSoluzioni", true},
    {"ButtonSalvaPdf", "ButtonSalvaPdf", true},
    {"ButtonProva", "ButtonProva", true},
    {"ComboBoxAnteprima", "LabelAnteprima"},
    {"AnteprimaScheda", "", true}, // named "Anteprima", read as a text, line by line
    {"ButtonControlla", "ButtonControlla", true},
    {"ButtonMostraSoluzione", "ButtonMostraSoluzione"},
    {"ButtonProssimo", "ButtonProssimo", true},
    {"ButtonTornaScheda", "ButtonTornaScheda"},
    {"ComboBoxAnno", "LabelAnno", true},
    {"EditRAL", "LabelRAL", true},
    {"ComboBoxMensilita", "LabelMensilita", true},
    {"EditGiorni", "LabelGiorni", true},
    {"ComboBoxRegione", "LabelRegione", true},
    {"EditComunale", "LabelComunale", true},
    {"EditSogliaComunale", "LabelSoglia", true},
    {"ButtonCopiaBusta", "ButtonCopiaBusta", true},
    {"ButtonStampaBusta", "ButtonStampaBusta", true},
    {"TabellaPassi", "", true}, // its column headers name what it holds
    {"LabelMargine", "LabelMargine"},
    {"EditFinoA", "LabelFinoA", true},
    {"ComboBoxConfrontoAnno", "LabelConfrontoAnno", true},
    {"ChartBustaPaga", "", true}, // named by its title, described by the marginal rate
    {"TestoGradini", "", true},   // named "Gradini", read as a text, line by line
};

// kNamed and a check box of "ESERCIZI" for each question of both tables, captioned by itself.
struct NamedRow
{
    QString control;
    QString captionFrom;
    bool explained = false;
};
QList<NamedRow> namedControls()
{
    QList<NamedRow> rows;
    for (const Named& named : kNamed)
        rows.append({QString::fromLatin1(named.control), QString::fromLatin1(named.captionFrom),
                     named.explained});
    for (const auto questions : {tax::irpefQuestions(), tax::payslipQuestions()}) {
        for (const tax::QuestionType& question : questions) {
            const QString check = QStringLiteral("Check") + QLatin1String(question.id);
            rows.append({check, check});
        }
    }
    return rows;
}

} // namespace

class AccessibilityTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedWindow> started_;

    T_PRINCIPALE& window() { return *started_->window; }
    template <typename T = QWidget> T* find(const QString& name)
    {
        T* control = window().findChild<T*>(name);
        if (!control)
            qFatal("no control %s", qPrintable(name));
        return control;
    }
    // The caption a control shows or stands under: the texts of the named controls, or of a tab.
    QString caption(const QString& sources)
    {
        QStringList texts;
        for (const QString& source : sources.split(u'+')) {
            if (source.startsWith(u'#'))
                texts << window().PageControl1->tabText(source.mid(1).toInt());
            else if (auto* label = window().findChild<QLabel*>(source))
                texts << label->text();
            else
                texts << find<QAbstractButton>(source)->text();
        }
        return texts.join(u' ');
    }
    // Each page shown once, as a pupil who looks at all of them: pages build on first show.
    void showEveryPage()
    {
        for (int i = 0; i < window().PageControl1->count(); ++i)
            window().PageControl1->setCurrentIndex(i);
    }
    // The tree as a screen reader walks it from the window, showing the given page.
    std::map<QObject*, QAccessibleInterface*> tree(QWidget* page)
    {
        window().PageControl1->setCurrentWidget(page);
        std::map<QObject*, QAccessibleInterface*> found;
        collect(QAccessible::queryAccessibleInterface(&window()), found);
        return found;
    }
private Q_SLOTS:
    STARTED_WINDOW_FIXTURE

    void namesHoldTheVisibleCaption_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("captionFrom");
        QTest::addColumn<bool>("explained");
        for (const NamedRow& named : namedControls())
            QTest::newRow(qPrintable(named.control))
                << named.control << named.captionFrom << named.explained;
    }
    void namesHoldTheVisibleCaption()
    {
        QFETCH(QString, control);
        QFETCH(QString, captionFrom);
        QFETCH(bool, explained);
        showEveryPage();
        QWidget* widget = find(control);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(iface);
        // The name, after the labels it is labelled by (how Linux readers name an editable
        // combo box, whose name there is its text).
        QString name;
        for (const auto& [label, relation] : iface->relations(QAccessible::Label))
            name += label->text(QAccessible::Name) + u' ';
        name += iface->text(QAccessible::Name);
        QVERIFY(!name.trimmed().isEmpty());
        const QString shown = captionFrom.isEmpty() ? QString() : caption(captionFrom);
        QVERIFY2(spoken(name).contains(spoken(shown)), qPrintable(name + " / " + shown));
        const QString description = iface->text(QAccessible::Description);
        if (explained) {
            QVERIFY2(spoken(description).size() > spoken(iface->text(QAccessible::Name)).size(),
                     qPrintable(description));
        }
    }

    // The table covers every control that takes keyboard focus; the tabs are named by their
    // captions.
    void everyFocusableControlIsNamed()
    {
        // The page control's tab bar and its scroll arrows, and the income list's pop-up (a
        // window of its own), are Qt's parts of those controls.
        showEveryPage();
        std::set<QString> focusable;
        QTabBar* bar = window().PageControl1->tabBar();
        for (QWidget* widget : window().findChildren<QWidget*>())
            if ((widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() &&
                widget->window() == &window() && widget != bar && widget->parentWidget() != bar)
                focusable.insert(widget->objectName());
        std::set<QString> named;
        for (const NamedRow& row : namedControls())
            named.insert(row.control);
        QStringList unlisted, gone;
        std::set_difference(focusable.begin(), focusable.end(), named.begin(), named.end(),
                            std::back_inserter(unlisted));
        std::set_difference(named.begin(), named.end(), focusable.begin(), focusable.end(),
                            std::back_inserter(gone));
        QVERIFY2(unlisted.isEmpty() && gone.isEmpty(),
                 qPrintable("not listed: " + unlisted.join(", ") +
                            "; not focusable: " + gone.join(", ")));
    }

    // The tab bar holds the page tabs and nothing else, so a reader counts "2 of 5"; taking the
    // focus it gives its current tab as the focused one.
    void tabBarHoldsOnlyThePageTabs()
    {
        QTabWidget* pages = window().PageControl1;
        QTabBar* bar = pages->tabBar();
        window().resize(400, window().height()); // the scroll arrows show
        QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(bar);
        QCOMPARE(tabs->role(), QAccessible::PageTabList);
        QCOMPARE(tabs->childCount(), pages->count());
        for (int i = 0; i < pages->count(); ++i) {
            QAccessibleInterface* tab = tabs->child(i);
            QCOMPARE(tab->role(), QAccessible::PageTab);
            QCOMPARE(tab->text(QAccessible::Name), pages->tabText(i));
            QCOMPARE(tabs->indexOfChild(tab), i);
            QCOMPARE(tab->parent(), tabs);
            QCOMPARE(tab->state().selected, i == pages->currentIndex());
        }
        bar->setFocus();
        QTRY_VERIFY(bar->hasFocus());
        QAccessibleInterface* focused = tabs->focusChild();
        QVERIFY(focused);
        QCOMPARE(focused->text(QAccessible::Name), pages->tabText(pages->currentIndex()));
        QVERIFY(focused->state().focused);
        tabs->child(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(pages->currentIndex(), 3);
    }

    // Panels, pages and groups are containers, never windows: inside what has a window's role
    // Orca drops every focus and state change. The window is the one window.
    void containersAreNeverWindows()
    {
        showEveryPage();
        auto everything = tree(window().TabSheet2);
        QCOMPARE(everything[&window()]->role(), QAccessible::Window);
        for (const auto& [object, iface] : everything) {
            if (object == &window())
                continue;
            QVERIFY2(iface->role() != QAccessible::Window && iface->role() != QAccessible::Border,
                     qPrintable((object ? object->objectName() : QString()) + " is a window"));
        }
        for (const char* name : {"Panel1", "Panel2", "Panel3"})
            QCOMPARE(everything[find(name)]->role(), QAccessible::Grouping);
        QTabWidget* pages = window().PageControl1;
        for (int i = 0; i < pages->count(); ++i) {
            QAccessibleInterface* page = QAccessible::queryAccessibleInterface(pages->widget(i));
            QCOMPARE(page->role(), QAccessible::Grouping);
            QCOMPARE(page->text(QAccessible::Name), pages->tabText(i));
        }
    }

    // After a run: the result, the remainder, the three bracket results and the totals read as
    // shown, the chart tells its title and its three values, the report box its report.
    void aRunIsReadableInTheTree_data()
    {
        QTest::addColumn<QString>("income");
        QTest::addColumn<QString>("chartValues");
        QTest::newRow("30000") << "30000"
                               << "Imposte per Scaglione: Scaglione 1 €6.440; Scaglione 2 €700; "
                                  "Scaglione 3+ €0";
        QTest::newRow("100000") << "100000"
                                << "Imposte per Scaglione: Scaglione 1 €6.440; Scaglione 2 "
                                   "€7.700; Scaglione 3+ €21.500";
    }
    void aRunIsReadableInTheTree()
    {
        QFETCH(QString, income);
        QFETCH(QString, chartValues);
        calculate(*started_, income);
        find<QCheckBox>("CheckVarie")->setChecked(true);
        QTest::mouseClick(find<QPushButton>("Button1"), Qt::LeftButton);

        auto calculator = tree(window().TabSheet2);
        for (const char* name : {"LabelRisultatoTasse", "LabelRedditoRimanente",
                                 "CalcoloScaglione1", "CalcoloScaglione2", "CalcoloScaglione3",
                                 "LabelDetrazioniTotali", "LabelDeduzioniTotali"}) {
            auto* label = find<QLabel>(name);
            QVERIFY2(calculator.count(label), name);
            QCOMPARE(calculator[label]->text(QAccessible::Name), label->text());
            QVERIFY2(label->text() != QStringLiteral("0"), name);
            // Still a stop for reading after its text changed.
            QVERIFY2(label->focusPolicy() == Qt::TabFocus, name);
        }
        auto* chart = find<chart::BarChart>("ChartTasse");
        QVERIFY(calculator.count(chart));
        QCOMPARE(calculator[chart]->role(), QAccessible::Chart);
        QCOMPARE(calculator[chart]->text(QAccessible::Name),
                 QStringLiteral("ISTOGRAMMA : IMPOSTE PER SCAGLIONI"));
        QCOMPARE(calculator[chart]->text(QAccessible::Description), chartValues);

        auto* memo = find<QPlainTextEdit>("Memo1");
        auto report = tree(window().TabSheet3);
        QVERIFY(report.count(memo));
        QAccessibleTextInterface* text = report[memo]->textInterface();
        QVERIFY(text);
        const QString read = text->text(0, text->characterCount());
        QCOMPARE(read, memo->toPlainText());
        QVERIFY(read.startsWith("Calcolo delle Imposte per un Reddito LORDO di €" + income));
    }

    // A drop-down that is not editable keeps its own name and gives its entry as its value and
    // its text, where Orca reads a combo box's value; the text follows a new entry.
    void dropDownsGiveTheirEntry()
    {
        showEveryPage();
        const QList<ui::PageComboBox*> boxes = window().findChildren<ui::PageComboBox*>();
        QVERIFY(boxes.size() >= 7); // the curve's, PASSO PASSO's three, ESERCIZI's three
        for (ui::PageComboBox* box : boxes) {
            const QString name = box->objectName();
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
            QCOMPARE(iface->role(), QAccessible::ComboBox);
            QCOMPARE(iface->text(QAccessible::Name), box->accessibleName());
            QVERIFY2(iface->text(QAccessible::Name) != box->currentText(), qPrintable(name));
            QVERIFY2(iface->state().expandable && !iface->state().expanded, qPrintable(name));
            QCOMPARE(iface->childCount(), 0);
            QAccessibleTextInterface* text = iface->textInterface();
            QVERIFY2(text, qPrintable(name));
            for (int index : {box->count() - 1, 0}) {
                box->setCurrentIndex(index);
                QCOMPARE(iface->text(QAccessible::Value), box->currentText());
                QCOMPARE(text->characterCount(), box->currentText().size());
                QCOMPARE(text->text(0, text->characterCount()), box->currentText());
            }
        }
    }

    // The stacks of pages are unnamed containers a reader passes by as layout, never a
    // "layered pane" said on the way into every page.
    void pageStacksAreLayout()
    {
        showEveryPage();
        const QList<QStackedWidget*> stacks = window().findChildren<QStackedWidget*>();
        QVERIFY(stacks.size() >= 2); // the pages' and ESERCIZI's preview or trial
        for (QStackedWidget* stack : stacks) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(stack);
            QCOMPARE(iface->role(), QAccessible::Grouping);
            QCOMPARE(iface->text(QAccessible::Name), QString());
        }
    }

    // The preview reads as one read-only text of every page's lines: the keys move the caret a
    // line, a page, to either end, and the line at the caret is the line reached.
    void previewReadsLineByLine()
    {
        window().PageControl1->setCurrentWidget(window().TabSheetEsercizi);
        ui::EserciziPage* page = window().Esercizi;
        QVERIFY(page);
        page->EditNumeroEsercizi->setValue(20);
        ui::SheetPreview* preview = page->AnteprimaScheda;
        QVERIFY(preview->pageCount() >= 2);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(preview);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QVERIFY(iface->state().readOnly && iface->state().multiLine);
        QAccessibleTextInterface* text = iface->textInterface();
        QVERIFY(text);
        const QStringList lines = preview->lines();
        QCOMPARE(text->text(0, text->characterCount()), lines.join(u'\n'));
        const auto lineAtCaret = [text] {
            int start = 0, end = 0;
            return text
                ->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end)
                .remove(u'\n');
        };
        preview->setFocus();
        QCOMPARE(lineAtCaret(), lines[0]);
        QTest::keyClick(preview, Qt::Key_Down);
        QTest::keyClick(preview, Qt::Key_Down);
        QCOMPARE(preview->readingLine(), 2);
        QCOMPARE(lineAtCaret(), lines[2]);
        QTest::keyClick(preview, Qt::Key_Up);
        QCOMPARE(lineAtCaret(), lines[1]);
        // The second page's first line is the one after the first page's last.
        const int firstOfSecond = int(preview->documents().front()->pageLines(0).size());
        QTest::keyClick(preview, Qt::Key_PageDown);
        QCOMPARE(preview->readingLine(), firstOfSecond);
        QTest::keyClick(preview, Qt::Key_PageUp);
        QCOMPARE(preview->readingLine(), 0);
        QTest::keyClick(preview, Qt::Key_End);
        QCOMPARE(lineAtCaret(), lines.last());
        QVERIFY(preview->verticalScrollBar()->value() > 0); // the last line scrolled into view
        QTest::keyClick(preview, Qt::Key_Home);
        QCOMPARE(preview->readingLine(), 0);
        QCOMPARE(preview->verticalScrollBar()->value(), 0);
    }

    void chartBeforeAnyRunHasItsTitleAndNoValues()
    {
        auto* chart = find<chart::BarChart>("ChartTasse");
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(chart);
        QCOMPARE(iface->text(QAccessible::Name),
                 QStringLiteral("ISTOGRAMMA : IMPOSTE PER SCAGLIONI"));
        QCOMPARE(iface->text(QAccessible::Description), QString());
    }
};

SUITE_MAIN(AccessibilityTests)
#include "test_accessibility.moc"
