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

    // Where a caret lands moved a character or a word: a character whole (an emoji's two
    // units), a word at the next word's start (a line's start too), never past either end.
    void caretSteps_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("boundary");
        QTest::addColumn<int>("expected");
        const int character = QAccessible::CharBoundary;
        const int word = QAccessible::WordBoundary;
        const QString line = QStringLiteral("Reddito: 30.000,00 €");
        QTest::newRow("next character") << line << true << 0 << character << 1;
        QTest::newRow("character before the start") << line << false << 0 << character << 0;
        QTest::newRow("character past the end") << line << true << 20 << character << 20;
        QTest::newRow("back from the end") << line << false << 20 << character << 19;
        QTest::newRow("an emoji whole")
            << QString::fromUtf8("a\xF0\x9F\x98\x80z") << true << 1 << character << 3;
        QTest::newRow("next word from inside one") << line << true << 3 << word << 9;
        QTest::newRow("next word, the figure whole") << line << true << 9 << word << 19;
        QTest::newRow("last word to the end") << line << true << 19 << word << 20;
        QTest::newRow("word back to its start") << line << false << 12 << word << 9;
        QTest::newRow("word back from a start") << line << false << 9 << word << 0;
        QTest::newRow("next word on the next line")
            << QStringLiteral("uno due\ntre") << true << 5 << word << 8;
    }
    void caretSteps()
    {
        QFETCH(QString, text);
        QFETCH(bool, forward);
        QFETCH(int, offset);
        QFETCH(int, boundary);
        QFETCH(int, expected);
        QCOMPARE(ui::caretStep(text, forward ? ui::Piece::After : ui::Piece::Before, offset,
                               QAccessible::TextBoundaryType(boundary)),
                 expected);
    }

    // The preview's caret moves by character and word along the lines, Home to the line's start
    // and then to the first line's, Ctrl+Home there at once; the reader's caret is the preview's,
    // and the character there is the text's.
    void previewCaretMovesByCharacterAndWord()
    {
        window().PageControl1->setCurrentWidget(window().TabSheetEsercizi);
        ui::SheetPreview* preview = window().Esercizi->AnteprimaScheda;
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(preview)->textInterface();
        const QStringList lines = preview->lines();
        QVERIFY(lines.size() > 3 && lines[1].contains(u' '));
        const int second = preview->lineStart(1);
        const int secondWord = second + int(lines[1].indexOf(u' ')) + 1;
        struct Keys
        {
            const char* what;
            QList<QPair<Qt::Key, Qt::KeyboardModifiers>> keys;
            int caret;
            int line;
        };
        const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            return QPair<Qt::Key, Qt::KeyboardModifiers>(k, m);
        };
        // From the last line's start, a word more than it has.
        QList<QPair<Qt::Key, Qt::KeyboardModifiers>> pastTheEnd{key(Qt::Key_End)};
        for (qsizetype i = 0; i <= lines.last().count(u' ') + 1; ++i)
            pastTheEnd << key(Qt::Key_Right, Qt::ControlModifier);
        const Keys cases[] = {
            {"right", {key(Qt::Key_Down), key(Qt::Key_Right)}, second + 1, 1},
            {"word", {key(Qt::Key_Down), key(Qt::Key_Right, Qt::ControlModifier)}, secondWord, 1},
            {"word and back",
             {key(Qt::Key_Down), key(Qt::Key_Right, Qt::ControlModifier),
              key(Qt::Key_Left, Qt::ControlModifier)},
             second,
             1},
            {"left onto the line before", {key(Qt::Key_Down), key(Qt::Key_Left)}, second - 1, 0},
            {"home to the line's start",
             {key(Qt::Key_Down), key(Qt::Key_Right), key(Qt::Key_Right), key(Qt::Key_Home)},
             second,
             1},
            {"home twice",
             {key(Qt::Key_Down), key(Qt::Key_Right), key(Qt::Key_Home), key(Qt::Key_Home)},
             0,
             0},
            {"ctrl+home",
             {key(Qt::Key_Down), key(Qt::Key_Right), key(Qt::Key_Home, Qt::ControlModifier)},
             0,
             0},
            {"words past the end", pastTheEnd, int(preview->readingText().size()),
             int(lines.size()) - 1},
        };
        preview->setFocus();
        for (const Keys& c : cases) {
            preview->readLine(0);
            for (const auto& [k, modifiers] : c.keys)
                QTest::keyClick(preview, k, modifiers);
            QVERIFY2(preview->caret() == c.caret, qPrintable(QStringLiteral("%1: %2, not %3")
                                                                 .arg(c.what)
                                                                 .arg(preview->caret())
                                                                 .arg(c.caret)));
            QCOMPARE(preview->readingLine(), c.line);
            QCOMPARE(text->cursorPosition(), c.caret);
            int start = 0, end = 0;
            QCOMPARE(text->textAtOffset(c.caret, QAccessible::CharBoundary, &start, &end),
                     preview->readingText().mid(c.caret, 1));
        }
    }

    // The introduction has a caret the arrows move line by line and character by character; the
    // picture under it is a stop that tells its description.
    void introductionHasACaret()
    {
        auto* intro = window().findChild<QTextEdit*>(QStringLiteral("RichEdit1"));
        QVERIFY(intro->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        window().PageControl1->setCurrentWidget(window().TabSheet1);
        intro->setFocus();
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(intro)->textInterface();
        QCOMPARE(text->cursorPosition(), 0);
        for (int press = 0; press < 4 && intro->textCursor().blockNumber() < 2; ++press)
            QTest::keyClick(intro, Qt::Key_Down);
        QCOMPARE(intro->textCursor().blockNumber(), 2);
        int start = 0, end = 0;
        QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end)
                     .trimmed(),
                 QStringLiteral("LE IMPOSTE IRPEF NEL 2024"));
        QTest::keyClick(intro, Qt::Key_Right);
        QCOMPARE(
            text->textAtOffset(text->cursorPosition(), QAccessible::CharBoundary, &start, &end),
            QStringLiteral("E"));

        QWidget* picture = window().findChild<QWidget*>(QStringLiteral("Image1"));
        QCOMPARE(picture->focusPolicy(), Qt::TabFocus);
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(picture);
        QCOMPARE(shown->role(), QAccessible::Graphic);
        QVERIFY(shown->text(QAccessible::Description).startsWith(QStringLiteral("Tre scaglioni")));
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
