// Every text box as a screen reader or a braille display reads it: each request of the text
// interface, at every offset and boundary, answers at once and gives a piece of the box's text.
// A request that never returns would freeze the window; a watchdog thread fails the suite then.

#include "tests/support/suitemain.h"
#include "tests/support/windowsteps.h"
#include "ui/pages/esercizipage.h"
#include "ui/pages/sheetpreview.h"
#include "ui/widgets/access/accessibletext.h"
#include "ui/widgets/choosers/pagecombobox.h"

#include <QAccessible>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTextEdit>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

// Ends the process with the request in flight when it does not come back within the deadline:
// a hung request cannot be failed from the thread it hangs.
class RequestWatchdog
{
public:
    explicit RequestWatchdog(std::chrono::seconds deadline) : deadline_(deadline) {}
    ~RequestWatchdog()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    RequestWatchdog(const RequestWatchdog&) = delete;
    RequestWatchdog& operator=(const RequestWatchdog&) = delete;

    // Names the next request; each call restarts the deadline.
    void asking(const QString& request)
    {
        std::lock_guard lock(mutex_);
        request_ = request.toStdString();
        ++serial_;
        changed_.notify_all();
    }

private:
    void watch()
    {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            const auto seen = serial_;
            if (!changed_.wait_for(lock, deadline_, [&] { return stop_ || serial_ != seen; })) {
                std::fprintf(stderr, "FAIL: no answer within %llds to %s\n",
                             static_cast<long long>(deadline_.count()), request_.c_str());
                std::fflush(stderr);
                std::_Exit(1);
            }
        }
    }

    std::chrono::seconds deadline_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string request_ = "(none)";
    unsigned long serial_ = 0;
    bool stop_ = false;
    std::thread thread_{[this] { watch(); }};
};

const std::pair<QAccessible::TextBoundaryType, const char*> kBoundaries[] = {
    {QAccessible::CharBoundary, "char"},         {QAccessible::WordBoundary, "word"},
    {QAccessible::SentenceBoundary, "sentence"}, {QAccessible::ParagraphBoundary, "paragraph"},
    {QAccessible::LineBoundary, "line"},         {QAccessible::NoBoundary, "none"},
};

// The piece a request names lies in the text and is the text between its offsets; no piece is
// given as -1, -1 or as an empty piece.
QString pieceFault(const QString& text, const QString& piece, int start, int end)
{
    if (start == -1 && end == -1)
        return piece.isEmpty() ? QString() : QStringLiteral("text without offsets");
    if (start < 0 || end < start || end > text.size())
        return QStringLiteral("offsets %1..%2 outside 0..%3").arg(start).arg(end).arg(text.size());
    if (piece != text.mid(start, end - start))
        return QStringLiteral("'%1' is not the text at %2..%3").arg(piece).arg(start).arg(end);
    return {};
}

} // namespace

class TextInterfaceTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedWindow> started_;

    T_PRINCIPALE& window() { return *started_->window; }

    // Asks `box` every request at every offset from before its start to past its end.
    void askEverything(QWidget* box, const QString& label)
    {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        QVERIFY2(iface, qPrintable(label));
        QAccessibleTextInterface* textInterface = iface->textInterface();
        QVERIFY2(textInterface, qPrintable(label));
        const int count = textInterface->characterCount();
        const QString text = textInterface->text(0, count);
        QCOMPARE(text.size(), count);
        RequestWatchdog watchdog(std::chrono::seconds(5));
        // Qt's document boxes warn of each offset before the start they are asked.
        const QtMessageHandler testsOwn = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) {
                if (!message.startsWith(QLatin1String("QTextCursor::setPosition: Position")))
                    std::fprintf(stderr, "%s\n", qPrintable(message));
            });
        const auto restore = qScopeGuard([testsOwn] { qInstallMessageHandler(testsOwn); });
        for (int offset = -2; offset <= count + 1; ++offset) {
            const QString where =
                QStringLiteral("%1 (%2 characters) at %3: ").arg(label).arg(count).arg(offset);
            for (const auto& [boundary, boundaryName] : kBoundaries) {
                using Request = QString (QAccessibleTextInterface::*)(
                    int, QAccessible::TextBoundaryType, int*, int*) const;
                const std::pair<Request, const char*> requests[] = {
                    {&QAccessibleTextInterface::textAtOffset, "at"},
                    {&QAccessibleTextInterface::textBeforeOffset, "before"},
                    {&QAccessibleTextInterface::textAfterOffset, "after"},
                };
                for (const auto& [request, requestName] : requests) {
                    const QString asked =
                        where + QLatin1String(requestName) + u' ' + QLatin1String(boundaryName);
                    watchdog.asking(asked);
                    int start = -3;
                    int end = -3;
                    const QString piece = (textInterface->*request)(offset, boundary, &start, &end);
                    const QString fault = pieceFault(text, piece, start, end);
                    QVERIFY2(fault.isEmpty(), qPrintable(asked + u' ' + fault));
                }
            }
            watchdog.asking(where + QStringLiteral("attributes"));
            int start = -3;
            int end = -3;
            textInterface->attributes(offset, &start, &end);
            watchdog.asking(where + QStringLiteral("character rectangle"));
            textInterface->characterRect(offset);
        }
    }

    // Each box as it is, then emptied.
    void askEveryBox(const QList<QWidget*>& boxes)
    {
        for (QWidget* box : boxes) {
            window().PageControl1->setCurrentWidget(pageOf(box));
            askEverything(box, box->objectName());
            if (QTest::currentTestFailed())
                return;
        }
    }
    QWidget* pageOf(QWidget* box)
    {
        for (int i = 0; i < window().PageControl1->count(); ++i)
            if (window().PageControl1->widget(i)->isAncestorOf(box))
                return window().PageControl1->widget(i);
        return window().TabSheet2;
    }

private Q_SLOTS:
    STARTED_WINDOW_FIXTURE

    void lineEditsAnswerEveryRequest()
    {
        for (int i = 0; i < window().PageControl1->count(); ++i)
            window().PageControl1->setCurrentIndex(i); // the curve page is built at its first show
        QList<QWidget*> boxes;
        for (QLineEdit* edit : window().findChildren<QLineEdit*>()) {
            if (edit->objectName().isEmpty())
                edit->setObjectName(edit->parentWidget()->objectName() + QStringLiteral(".edit"));
            boxes << edit;
        }
        QVERIFY(boxes.contains(window().findChild<QComboBox*>("ComboBoxReddito")->lineEdit()));
        QVERIFY(boxes.contains(window().findChild<QLineEdit*>("EditRedditoMassimo")));
        askEveryBox(boxes);
        for (QLineEdit* edit : window().findChildren<QLineEdit*>())
            edit->clear();
        askEveryBox(boxes);
        // Words and sentences of every kind in one line.
        auto* amount = window().findChild<QLineEdit*>(QStringLiteral("EditAmount"));
        amount->setText(QStringLiteral("  Da: €28.001 a €50.000. Oltre!  "));
        askEverything(amount, QStringLiteral("EditAmount with words and sentences"));
    }

    // The drop-downs' entries, the shortest and the longest of each.
    void dropDownsAnswerEveryRequest()
    {
        for (int i = 0; i < window().PageControl1->count(); ++i)
            window().PageControl1->setCurrentIndex(i);
        const QList<ui::PageComboBox*> boxes = window().findChildren<ui::PageComboBox*>();
        QVERIFY(!boxes.isEmpty());
        for (ui::PageComboBox* box : boxes) {
            window().PageControl1->setCurrentWidget(pageOf(box));
            for (int index : {0, box->count() - 1}) {
                box->setCurrentIndex(index);
                askEverything(box, box->objectName() + QStringLiteral(" ") + box->currentText());
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }

    // The preview's pages, a text of many lines, and the preview without any.
    void previewAnswersEveryRequest()
    {
        window().PageControl1->setCurrentWidget(window().TabSheetEsercizi);
        ui::EserciziPage* page = window().Esercizi;
        QVERIFY(page);
        askEverything(page->AnteprimaScheda, QStringLiteral("AnteprimaScheda"));
        for (QCheckBox* check : page->CheckDomande)
            check->setChecked(false); // no question: no sheet
        QCOMPARE(page->AnteprimaScheda->pageCount(), 0);
        askEverything(page->AnteprimaScheda, QStringLiteral("AnteprimaScheda without pages"));
    }

    // The pieces a reader moves by in a line: a number stays whole with its sign and points, a
    // word takes the spaces after it, the end of the text has the last word and line but no
    // character.
    void linePieces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("piece");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("boundary");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        using ui::Piece;
        const QString range = QStringLiteral("Da: €28.001 a €50.000");
        const auto row = [](const char* name, const QString& text, Piece piece, int offset,
                            QAccessible::TextBoundaryType boundary, const QString& expected,
                            int start, int end) {
            QTest::newRow(name) << text << int(piece) << offset << int(boundary) << expected
                                << start << end;
        };
        row("word in a number", range, Piece::At, 7, QAccessible::WordBoundary,
            QStringLiteral("€28.001 "), 4, 12);
        row("word at the end", range, Piece::At, 21, QAccessible::WordBoundary,
            QStringLiteral("€50.000"), 14, 21);
        row("word before the end", range, Piece::Before, 21, QAccessible::WordBoundary,
            QStringLiteral("a "), 12, 14);
        row("word after the last", range, Piece::After, 16, QAccessible::WordBoundary, QString(),
            -1, -1);
        row("word before the first", range, Piece::Before, 1, QAccessible::WordBoundary, QString(),
            -1, -1);
        row("character at the end", QStringLiteral("28000"), Piece::At, 5,
            QAccessible::CharBoundary, QString(), -1, -1);
        row("character before the end", QStringLiteral("28000"), Piece::Before, 5,
            QAccessible::CharBoundary, QStringLiteral("0"), 4, 5);
        row("character after", QStringLiteral("28000"), Piece::After, 0, QAccessible::CharBoundary,
            QStringLiteral("8"), 1, 2);
        row("line at the end", QStringLiteral("28000"), Piece::At, 5, QAccessible::LineBoundary,
            QStringLiteral("28000"), 0, 5);
        row("line at the start", QStringLiteral("28000"), Piece::At, 0, QAccessible::LineBoundary,
            QStringLiteral("28000"), 0, 5);
        row("no line after", QStringLiteral("28000"), Piece::After, 2, QAccessible::LineBoundary,
            QString(), -1, -1);
        row("sentence", QStringLiteral("Uno. Due."), Piece::At, 6, QAccessible::SentenceBoundary,
            QStringLiteral("Due."), 5, 9);
        row("empty text", QString(), Piece::At, 0, QAccessible::LineBoundary, QString(), -1, -1);
        row("offset past the end", QStringLiteral("28000"), Piece::At, 6, QAccessible::WordBoundary,
            QString(), -1, -1);
        row("leading spaces", QStringLiteral("  10"), Piece::At, 0, QAccessible::WordBoundary,
            QStringLiteral("  "), 0, 2);
    }
    void linePieces()
    {
        QFETCH(QString, text);
        QFETCH(int, piece);
        QFETCH(int, offset);
        QFETCH(int, boundary);
        QFETCH(QString, expected);
        QFETCH(int, start);
        QFETCH(int, end);
        int gotStart = -3;
        int gotEnd = -3;
        QCOMPARE(ui::textPiece(text, ui::Piece(piece), offset,
                               QAccessible::TextBoundaryType(boundary), &gotStart, &gotEnd),
                 expected);
        QCOMPARE(gotStart, start);
        QCOMPARE(gotEnd, end);
    }

    // A reader that gets an empty run of attributes drops the line's last character: every
    // offset of a box, its end included, lies in one run over the whole text.
    void lineEditAttributesCoverTheLine()
    {
        for (QLineEdit* edit : {window().findChild<QComboBox*>("ComboBoxReddito")->lineEdit(),
                                window().findChild<QLineEdit*>("EditLimiteScaglione1"),
                                window().findChild<QLineEdit*>("EditLimiteScaglione2")}) {
            edit->setText(QStringLiteral("100000"));
            QAccessibleTextInterface* text =
                QAccessible::queryAccessibleInterface(edit)->textInterface();
            for (int offset = 0; offset <= 6; ++offset) {
                int start = -3;
                int end = -3;
                text->attributes(offset, &start, &end);
                QCOMPARE(start, 0);
                QCOMPARE(end, 6);
            }
            int start = -3;
            int end = -3;
            text->attributes(-2, &start, &end); // at the caret
            QCOMPARE(end - start, 6);
        }
    }

    void reportAndIntroductionAnswerEveryRequest()
    {
        calculate(*started_, QStringLiteral("30000"));
        auto* memo = window().findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        auto* intro = window().findChild<QTextEdit*>(QStringLiteral("RichEdit1"));
        QVERIFY(memo->toPlainText().size() > 100);
        askEveryBox({memo, intro});
        memo->clear();
        intro->clear();
        askEveryBox({memo, intro});
    }
};

SUITE_MAIN(TextInterfaceTests)
#include "test_textinterface.moc"
