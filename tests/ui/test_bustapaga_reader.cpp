// What a screen reader gets of the page "BUSTA PAGA"'s steps: each cell of the table read by
// itself with its column's header, a working's row only its working (never a figure left from
// the slip before), the table telling its cell when the pupil Tabs into it and no focus while
// the pupil types elsewhere. Qt tells readers only where one could listen: the suite runs on a
// private accessibility bus (tests/ui/orca/on_bus.py).

#include "tests/support/startedwindow.h"
#include "tests/support/suitemain.h"
#include "tests/support/tableheaders.h"
#include "ui/pages/bustapagapage.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct Event
{
    QAccessible::Event type;
    QObject* object;
    int child;
};

std::vector<Event> told; // what reached the readers since the last take()

void record(QAccessibleEvent* event)
{
    told.push_back({event->type(), event->object(), event->child()});
}

std::vector<Event> take()
{
    return std::exchange(told, {});
}

std::vector<int> focusTold(const std::vector<Event>& events, const QObject* object)
{
    std::vector<int> children;
    for (const Event& e : events)
        if (e.type == QAccessible::Focus && e.object == object)
            children.push_back(e.child);
    return children;
}

} // namespace

class BustaPagaReaderTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedWindow> started_;

    T_PRINCIPALE& w() { return *started_->window; }

    ui::BustaPagaPage& shown()
    {
        for (const QString& folder : {QStringLiteral("tabelle"), QStringLiteral("bustapaga")})
            started_->folder.addDataFolder(QStringLiteral(VELDRANO_SOURCE_DIR "/data"), folder);
        w().PageControl1->setCurrentWidget(w().TabSheetBustaPaga);
        if (!w().BustaPaga)
            qFatal("the page was not built");
        return *w().BustaPaga;
    }
    static void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QCoreApplication::processEvents();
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
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        take();
    }
    void cleanup()
    {
        const QStringList opened = started_->watchdog.opened();
        started_.reset();
        QVERIFY2(opened.isEmpty(), qPrintable(opened.join(", ")));
    }

    // Each cell says what the page shows there, a step's row its name, amount and source under
    // the headers "Passo", "Importo", "Fonte", a working's row its working and nothing else, also
    // after a slip of other rows (a higher RAL has more workings, a part year one more line).
    void eachCellReadAsShown_data()
    {
        QTest::addColumn<QStringList>("typed"); // RAL, then days, one after the other
        QTest::newRow("30000") << QStringList{"30000", "365"};
        QTest::newRow("200000, then 30000") << QStringList{"200000", "365", "30000"};
        QTest::newRow("30000 for 200 days, then all year")
            << QStringList{"30000", "200", "9000", "365"};
    }
    void eachCellReadAsShown()
    {
        QFETCH(QStringList, typed);
        ui::BustaPagaPage& page = shown();
        for (qsizetype i = 0; i < typed.size(); ++i)
            type(i % 2 ? page.EditGiorni : page.EditRAL, typed[i]);
        QTableWidget* view = page.TabellaPassi;
        QAccessibleTableInterface* table =
            QAccessible::queryAccessibleInterface(view)->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), view->rowCount());
        QCOMPARE(table->columnCount(), 3);
        QCOMPARE(columnHeaderNames(table), QStringList({"Passo", "Importo", "Fonte"}));
        int steps = 0;
        for (int r = 0; r < view->rowCount(); ++r) {
            const bool working = view->columnSpan(r, 0) == 3;
            steps += working ? 0 : 1;
            for (int c = 0; c < 3; ++c) {
                const QString where = QStringLiteral("row %1 column %2").arg(r).arg(c);
                const QString expected =
                    working && c > 0 ? QString() : view->item(r, c)->text().trimmed();
                QCOMPARE(table->cellAt(r, c)->text(QAccessible::Name).trimmed(), expected);
                QVERIFY2(working || !expected.isEmpty() || c == 2, qPrintable(where));
            }
        }
        QCOMPARE(steps, int(page.lines().size()));
    }

    // Tabbed into, the table tells the cell it stands on after itself; written again while the
    // pupil types the RAL, into fewer rows than the cell's, it tells no focus (a reader would
    // follow it away from the box).
    void theTableTellsItsCellOnlyWithTheFocus()
    {
        ui::BustaPagaPage& page = shown();
        QTableWidget* view = page.TabellaPassi;
        page.ButtonStampaBusta->setFocus(Qt::TabFocusReason);
        take();
        QTest::keyClick(page.ButtonStampaBusta, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), view);
        // Qt tells the table last, which a reader speaks; the cell must come after it.
        const auto cellAfterTable = [view] {
            const std::vector<int> focus = focusTold(told, view);
            const auto table = std::find(focus.rbegin(), focus.rend(), -1);
            return table != focus.rend() && table != focus.rbegin();
        };
        QTRY_VERIFY(cellAfterTable());
        const std::vector<int> entering = focusTold(take(), view);
        QAccessibleInterface* cell =
            QAccessible::queryAccessibleInterface(view)->child(entering.back());
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), view->item(0, 0)->text());

        // On the last row of a high RAL's slip, which has more workings than a low one's.
        type(page.EditRAL, QStringLiteral("200000"));
        const int rows = view->rowCount();
        view->setFocus(Qt::TabFocusReason);
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(view->currentIndex().row(), rows - 1);
        QVERIFY(!focusTold(take(), view).empty());
        type(page.EditRAL, QStringLiteral("30000"));
        QVERIFY(view->rowCount() < rows);
        QCOMPARE(focusTold(take(), view), std::vector<int>());
    }
};

SUITE_MAIN(BustaPagaReaderTests)

#include "test_bustapaga_reader.moc"
