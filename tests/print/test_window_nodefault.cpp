// "STAMPA" with no print server, and so no default printer: the default error box with the
// printing layer's text, the memo unchanged, the window going on.

#include "tests/support/reportlines.h"
#include "tests/support/suitemain.h"
#include "tests/support/windowsteps.h"

#include <QPrinterInfo>

class WindowNoDefaultTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedWindow> started_;

private Q_SLOTS:
    STARTED_WINDOW_FIXTURE

    void showsTheErrorBoxAndLeavesTheMemo();
};

void WindowNoDefaultTest::showsTheErrorBoxAndLeavesTheMemo()
{
    QVERIFY(QPrinterInfo::defaultPrinter().isNull());
    calculate(*started_, QStringLiteral("30000"));
    QPlainTextEdit* memo = memoOf(*started_);
    const QString report = memo->toPlainText();
    QCOMPARE(report.split(u'\n', Qt::SkipEmptyParts), report30000Lines());
    started_->boxes.clear();

    for (int press = 1; press <= 2; ++press) {
        pressStampa(*started_);
        const auto& shown = started_->boxes.boxes();
        QCOMPARE(shown.size(), std::size_t(press));
        QCOMPARE(shown.back().kind, ui::BoxKind::Error);
        QCOMPARE(shown.back().text,
                 QStringLiteral("There is no default printer currently selected."));
        QCOMPARE(memo->toPlainText(), report);
    }
}

SUITE_MAIN(WindowNoDefaultTest)
#include "test_window_nodefault.moc"
