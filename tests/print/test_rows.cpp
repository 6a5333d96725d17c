// The memo's rows as it shows them: its lines, each split where the memo wraps it on screen.

#include "tests/support/suitemain.h"
#include "ui/print/reportprinter.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <memory>

namespace {

// The rows a user sees, read by moving a cursor from row to row. A row's end stops before the
// space the row was broken at.
QStringList rowsByCursor(const QPlainTextEdit& memo)
{
    QStringList rows;
    QTextCursor cursor(memo.document());
    while (true) {
        cursor.movePosition(QTextCursor::StartOfLine);
        const int start = cursor.position();
        cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
        rows << cursor.selectedText();
        cursor.setPosition(start);
        if (!cursor.movePosition(QTextCursor::Down))
            return rows;
    }
}

} // namespace

class RowsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QPlainTextEdit> memo_;

private Q_SLOTS:
    void init();
    void cleanup() { memo_.reset(); }

    void lines_data();
    void lines();
    void wrappedLine_data();
    void wrappedLine();
};

void RowsTest::init()
{
    memo_ = std::make_unique<QPlainTextEdit>();
    memo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo_->resize(300, 400);
    memo_->show();
    QVERIFY(QTest::qWaitForWindowExposed(memo_.get()));
}

void RowsTest::lines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("empty memo") << QString() << QStringList();
    QTest::newRow("one line, no break") << "uno" << QStringList{"uno"};
    QTest::newRow("final break adds no row") << "uno\ndue\n" << QStringList{"uno", "due"};
    QTest::newRow("only a break") << "\n" << QStringList{""};
    QTest::newRow("empty line typed inside") << "uno\n\ndue\n" << QStringList{"uno", "", "due"};
    QTest::newRow("empty line before the final break") << "uno\n\n" << QStringList{"uno", ""};
    QTest::newRow("spaces are kept") << "  a  b  \n" << QStringList{"  a  b  "};
}

void RowsTest::lines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    memo_->setPlainText(text);
    QCOMPARE(print::memoRows(*memo_), rows);
}

void RowsTest::wrappedLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("linesBefore"); // 60 puts the line far below the rows on screen
    QString words;
    for (int i = 0; i < 30; ++i)
        words += QStringLiteral("Scaglione %1 ").arg(i);
    const QString report = QStringLiteral("1. Scaglione (fino a €28.000,00) - Aliquota 23% "
                                          "= €6.440,00 - Rimangono €2.000,00");
    QTest::newRow("words") << words.trimmed() << 0;
    QTest::newRow("one long word") << QString(120, u'x') << 0;
    QTest::newRow("report line") << report << 0;
    QTest::newRow("words, not yet scrolled to") << words.trimmed() << 60;
    QTest::newRow("one long word, not yet scrolled to") << QString(120, u'x') << 60;
}

void RowsTest::wrappedLine()
{
    QFETCH(QString, line);
    QFETCH(int, linesBefore);
    memo_->setPlainText(QStringLiteral("prima\n") + QStringLiteral("riga\n").repeated(linesBefore) +
                        line + QStringLiteral("\nultima\n"));
    const QStringList rows = print::memoRows(*memo_);

    QVERIFY2(rows.size() >= linesBefore + 4, qPrintable(rows.join(u'|')));
    QCOMPARE(rows.first(), QStringLiteral("prima"));
    QCOMPARE(rows.last(), QStringLiteral("ultima"));
    const QStringList middle = rows.mid(1 + linesBefore, rows.size() - 2 - linesBefore);
    QCOMPARE(middle.join(QString()), line); // nothing lost or added at the breaks
    QStringList seen = rows;                // broken where the memo breaks it
    for (qsizetype i = 1 + linesBefore; i + 2 < seen.size(); ++i) {
        if (seen[i].endsWith(u' '))
            seen[i].chop(1);
    }
    seen << QString(); // the cursor also reaches the empty row after the final break
    QCOMPARE(seen, rowsByCursor(*memo_));
    const QFontMetrics metrics(memo_->font());
    for (const QString& row : middle)
        QVERIFY2(metrics.horizontalAdvance(row.trimmed()) <= memo_->viewport()->width(),
                 qPrintable(row));
}

SUITE_MAIN(RowsTest)
#include "test_rows.moc"
