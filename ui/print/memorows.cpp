#include "ui/print/reportprinter.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace print {

QStringList memoRows(const QPlainTextEdit& memo)
{
    QStringList rows;
    const QTextDocument* document = memo.document();
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (text.isEmpty() && !block.next().isValid())
            break;                        // the empty row after the last line break
        layout->blockBoundingRect(block); // lays out a block the memo has not shown yet
        const QTextLayout* lines = block.layout();
        if (lines->lineCount() == 0) {
            rows << text;
            continue;
        }
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            QString row = text.mid(line.textStart(), line.textLength());
            if (row.endsWith(QChar::LineSeparator))
                row.chop(1); // a soft line break ends the row but is not printed
            rows << row;
        }
    }
    return rows;
}

} // namespace print
