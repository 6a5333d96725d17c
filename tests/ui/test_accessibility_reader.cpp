// What a screen reader gets beyond the controls' names: what Qt tells it as the window changes,
// mended (a box's selection told only with its focus, a page shown again told changed, events
// kept back while a text is set), the calculator's results named before any run, and PASSO
// PASSO's step lines as a table under their labels. Qt's events are recorded by an update handler
// installed before the first window, which the window's own handler hands on to; Qt calls it
// only where a reader could listen, so the suite runs on a private accessibility bus
// (tests/ui/orca/on_bus.py).

#include "tests/support/startedwindow.h"
#include "tests/support/suitemain.h"
#include "tests/support/tableheaders.h"
#include "tests/support/windowsteps.h"
#include "ui/pages/passopassopage.h"
#include "ui/widgets/access/accessibility.h"
#include "ui/widgets/access/accessibilityevents.h"
#include "ui/widgets/zoom/zoom.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct Event
{
    QAccessible::Event type;
    QObject* object;
};

// What reached the readers since the last take().
std::vector<Event> told;

void record(QAccessibleEvent* event)
{
    told.push_back({event->type(), event->object()});
}

std::vector<Event> take()
{
    return std::exchange(told, {});
}

int countOf(const std::vector<Event>& events, QAccessible::Event type, const QObject* object)
{
    return int(std::count_if(events.begin(), events.end(), [type, object](const Event& e) {
        return e.type == type && (!object || e.object == object);
    }));
}

// The name of what labels a result for a reader, empty for nothing.
QString labelOf(QWidget* widget)
{
    QStringList labels;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    for (const auto& [label, relation] : iface->relations(QAccessible::Label))
        labels << label->text(QAccessible::Name);
    return labels.join(u' ');
}

} // namespace

class AccessibilityReaderTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedWindow> started_;

    T_PRINCIPALE& w() { return *started_->window; }
    void activate()
    {
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QTRY_VERIFY2(QAccessible::isActive(),
                     "no accessibility bus: run the suite through ctest (tests/ui/orca/on_bus.py)");
        QAccessible::installUpdateHandler(&record);
    }
    void init()
    {
        started_ = std::make_unique<StartedWindow>();
        QVERIFY(QTest::qWaitForWindowExposed(started_->window.get()));
        take();
    }
    void cleanup()
    {
        ui::assumeScreenReader(std::nullopt);
        const QStringList opened = started_->watchdog.opened();
        started_.reset();
        QVERIFY2(opened.isEmpty(), qPrintable(opened.join(", ")));
    }

    // Tab selects a box's text and leaving drops it: neither is told, the focus is. A selection
    // the pupil makes in the box is told; one set in a box without the focus is not.
    void aBoxTellsItsSelectionOnlyWithItsFocus()
    {
        activate();
        w().PageControl1->tabBar()->setFocus(Qt::TabFocusReason);
        take();
        const QList<QLineEdit*> boxes{w().EditLimiteScaglione1, w().EditAliquotaScaglione1,
                                      w().EditLimiteScaglione2};
        for (QLineEdit* box : boxes) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), box);
            QCOMPARE(box->selectedText(), box->text());
        }
        const std::vector<Event> tabbing = take();
        QCOMPARE(countOf(tabbing, QAccessible::TextSelectionChanged, nullptr), 0);
        for (QLineEdit* box : boxes)
            QCOMPARE(countOf(tabbing, QAccessible::Focus, box), 1);

        QLineEdit* box = boxes.last();
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(box->selectedText().size(), 1);
        QVERIFY(countOf(take(), QAccessible::TextSelectionChanged, box) >= 1);

        w().EditAmount->setSelection(0, 1);
        QCOMPARE(countOf(take(), QAccessible::TextSelectionChanged, nullptr), 0);
    }

    // With a reader, a page shown tells its state changed once, for the page alone (Orca then
    // asks afresh of all it holds); without one nothing is told. The tab bar tells its own
    // selection, as ever.
    void aPageShownTellsItsStateOnce()
    {
        const auto changed = [this] {
            QStringList names;
            for (const Event& e : take())
                if (e.type == QAccessible::Selection && e.object != w().PageControl1->tabBar())
                    names << (e.object ? e.object->objectName() : QStringLiteral("?"));
            return names;
        };
        ui::assumeScreenReader(true);
        for (QWidget* page : {w().TabSheet3, w().HELP, w().TabSheet2}) {
            w().PageControl1->setCurrentWidget(page);
            QCoreApplication::processEvents();
            const QStringList told = changed();
            QVERIFY2(told == QStringList{page->objectName()}, qPrintable(told.join(", ")));
        }
        ui::assumeScreenReader(false);
        w().PageControl1->setCurrentWidget(w().TabSheet3);
        QCoreApplication::processEvents();
        QCOMPARE(changed(), QStringList());
    }

    // A text set while a caret's moves are held back tells the text and not the move; the
    // moves after are told again.
    void heldEventsAreKeptBackWhileHeld()
    {
        QPlainTextEdit* memo = w().Memo1;
        {
            const ui::Untold caret(memo, QAccessible::TextCaretMoved);
            memo->setPlainText(QStringLiteral("uno\ndue"));
            memo->moveCursor(QTextCursor::End);
        }
        std::vector<Event> events = take();
        QCOMPARE(countOf(events, QAccessible::TextCaretMoved, memo), 0);
        QVERIFY(std::any_of(events.begin(), events.end(), [memo](const Event& e) {
            return e.object == memo && e.type != QAccessible::TextCaretMoved;
        }));
        memo->moveCursor(QTextCursor::Start);
        QCOMPARE(countOf(take(), QAccessible::TextCaretMoved, memo), 1);
    }

    // The results named by their text, as a label is; labelled by what they are where the text
    // does not say it: before any run, and for a bracket the income does not reach.
    void resultsSayWhatTheyAre_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("after30000");
        QTest::newRow("total") << "LabelRisultatoTasse"
                               << "Imposte totali"
                               << "";
        QTest::newRow("remainder") << "LabelRedditoRimanente"
                                   << "Reddito rimanente"
                                   << "";
        QTest::newRow("bracket 1") << "CalcoloScaglione1"
                                   << "Imposta dello scaglione 1"
                                   << "";
        QTest::newRow("bracket 2") << "CalcoloScaglione2"
                                   << "Imposta dello scaglione 2"
                                   << "";
        QTest::newRow("bracket 3, not reached") << "CalcoloScaglione3"
                                                << "Imposta dello scaglione 3"
                                                << "Imposta dello scaglione 3: nessuna";
        QTest::newRow("detractions") << "LabelDetrazioniTotali"
                                     << "Totale detrazioni"
                                     << "";
        QTest::newRow("deductions") << "LabelDeduzioniTotali"
                                    << "Totale deduzioni"
                                    << "";
    }
    void resultsSayWhatTheyAre()
    {
        QFETCH(QString, result);
        QFETCH(QString, what);
        QFETCH(QString, after30000);
        auto* label = w().findChild<QLabel*>(result);
        QVERIFY(label);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
        QCOMPARE(iface->role(), QAccessible::StaticText);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("0"));
        QCOMPARE(labelOf(label), what + u':');
        calculate(*started_, QStringLiteral("30000"));
        QCOMPARE(iface->text(QAccessible::Name), label->text());
        QCOMPARE(labelOf(label), after30000);
        QVERIFY(label->accessibleName().isEmpty()); // the window's labels keep their own text
    }

    // The step lines as a table: a row a line, the columns A, B − A and B named by their
    // headers, each cell the text its label shows, lying where the label lies, at 100 % and
    // zoomed; the labels themselves are kept from readers. Written again as the pupil types, the
    // table tells readers no focus it has not.
    void stepLinesReadAsATableUnderTheirLabels_data()
    {
        QTest::addColumn<int>("percent");
        QTest::newRow("100 %") << 100;
        QTest::newRow("200 %") << 200;
    }
    void stepLinesReadAsATableUnderTheirLabels()
    {
        QFETCH(int, percent);
        w().PageControl1->setCurrentWidget(w().TabSheetPasso);
        ui::PassoPassoPage& page = *w().PassoPasso;
        w().findChild<ui::Zoom*>()->setPercent(percent);
        page.B.EditReddito->setFocus();
        page.B.EditReddito->selectAll();
        QTest::keyClicks(page.B.EditReddito, QStringLiteral("50000"));
        QCoreApplication::processEvents(); // the lines stacked again at the new size
        QCOMPARE(countOf(take(), QAccessible::Focus, page.TabellaPassi), 0);

        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(page.TabellaPassi);
        QCOMPARE(iface->role(), QAccessible::Table);
        QAccessibleTableInterface* table = iface->tableInterface();
        QVERIFY(table);
        int rows = 0;
        while (rows < int(page.A.LabelPassi.size()) && page.A.LabelPassi[rows]->isVisible())
            ++rows;
        QVERIFY(rows >= 10);
        QCOMPARE(table->rowCount(), rows);
        QCOMPARE(table->columnCount(), 3);
        QCOMPARE(columnHeaderNames(table), QStringList({"A", "B − A", "B"}));
        for (int r = 0; r < rows; ++r) {
            const QLabel* labels[] = {page.A.LabelPassi[r], page.LabelDifferenze[r],
                                      page.B.LabelPassi[r]};
            for (int c = 0; c < 3; ++c) {
                QAccessibleInterface* cell = table->cellAt(r, c);
                QCOMPARE(cell->text(QAccessible::Name), labels[c]->text());
                const QRect place =
                    page.TabellaPassi->visualRect(page.TabellaPassi->model()->index(r, c))
                        .translated(page.TabellaPassi->pos());
                QVERIFY2(place.contains(labels[c]->geometry()),
                         qPrintable(QStringLiteral("row %1 column %2").arg(r).arg(c)));
                QVERIFY(QAccessible::queryAccessibleInterface(const_cast<QLabel*>(labels[c]))
                            ->state()
                            .invisible);
            }
        }
        QVERIFY(table->cellAt(2, 0)->text(QAccessible::Name).startsWith(u'='));
        QCOMPARE(table->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("+20.000,00 €"));
    }
};

SUITE_MAIN(AccessibilityReaderTests)
#include "test_accessibility_reader.moc"
