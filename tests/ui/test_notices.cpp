// Notices that name a path, as the real boxes show them: the path whole on its own line, as wide
// as the screen allows, the sentence broken only between its words, the text as it was.
// Run on a 1920 x 1080 offscreen screen (widescreen.json), at scale 1 and 2.

#include "tests/support/programfolder.h"
#include "tests/support/suitemain.h"
#include "ui/widgets/boxes/messagebox.h"
#include "ui/window/Unit1.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// What one box showed: its text as a screen reader reads it, and its lines as the label lays
// them out at the width the box shows.
struct Seen
{
    QString text;
    QStringList paragraphs;
    std::vector<int> lineCounts;
    std::vector<qreal> widths; // of each paragraph's widest line
    QStringList brokenWords;   // lines of a paragraph that end inside a word
    int shown = 0;             // the label's width inside the box
    int boxWidth = 0;
    int frameWidth = 0; // the box with its window frame
};

Seen inspect(QMessageBox* box)
{
    Seen seen;
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return seen;
    seen.boxWidth = box->width();
    seen.frameWidth = box->frameGeometry().width();
    seen.shown = std::min(label->width(),
                          box->width() - label->x() - box->layout()->contentsMargins().right());
    QTextDocument document;
    document.setDefaultFont(label->font());
    document.setDocumentMargin(0);
    if (label->textFormat() == Qt::RichText)
        document.setHtml(label->text());
    else
        document.setPlainText(label->text());
    document.setTextWidth(seen.shown);
    document.documentLayout()->documentSize(); // lays every paragraph out
    seen.text = document.toPlainText();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        seen.paragraphs << block.text();
        seen.lineCounts.push_back(layout->lineCount());
        qreal widest = 0;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            widest = std::max(widest, line.naturalTextWidth());
            const QString text = block.text().mid(line.textStart(), line.textLength());
            if (i + 1 < layout->lineCount() && !text.endsWith(u' '))
                seen.brokenWords << text;
        }
        seen.widths.push_back(widest);
    }
    return seen;
}

// Inspects and closes every message box that opens while it lives.
class BoxInspector
{
public:
    BoxInspector()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                if (box->isVisible() && box->width() > 0) {
                    seen_.push_back(inspect(box));
                    box->done(0);
                }
            }
        });
        timer_.start();
    }
    const std::vector<Seen>& seen() const { return seen_; }

private:
    QTimer timer_;
    std::vector<Seen> seen_;
};

// A path of at least `length` characters under `base`, its folders named like a school's.
QString longFolder(const QString& base, int length)
{
    QString path = base;
    for (int i = 1; path.size() < length; ++i)
        path += QStringLiteral("Anno scolastico 2024-2025 (classe %1)/").arg(i);
    return path;
}

} // namespace

class NoticeTests : public QObject
{
    Q_OBJECT

    // The paragraph that holds `whole` is one line, shown whole when it fits the screen (else
    // the box with its frame is as wide as the screen); the sentence breaks only after a space.
    static void verifyWhole(const Seen& seen, const QString& whole)
    {
        const auto at = std::find_if(seen.paragraphs.begin(), seen.paragraphs.end(),
                                     [&](const QString& p) { return p.contains(whole); });
        QVERIFY2(at != seen.paragraphs.end(), qPrintable(seen.text));
        const auto i = std::size_t(at - seen.paragraphs.begin());
        QCOMPARE(seen.lineCounts[i], 1);
        const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
        if (seen.widths[i] <= seen.shown)
            QVERIFY(seen.frameWidth <= screen);
        else
            QCOMPARE(seen.frameWidth, screen);
        QVERIFY(seen.widths[i] <= seen.shown || seen.widths[i] > screen - 100);
        QVERIFY2(seen.brokenWords.isEmpty(), qPrintable(seen.brokenWords.join(" | ")));
    }

private Q_SLOTS:
    void pathStaysWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("read"); // the text with line breaks where the box breaks it
        const QString folder = longFolder("/home/docente/", 100) + "FAQ_DIDATTICHE/";
        QTest::newRow("folder, 100 characters")
            << "La cartella specificata non esiste: " + folder << folder
            << "La cartella specificata non esiste:\n" + folder;
        const QString deep = longFolder("D:\\Scuola - Materiali\\", 180) + "FAQ_DIDATTICHE\\";
        QTest::newRow("pick, 180 characters")
            << "La cartella non esiste: " + deep << deep << "La cartella non esiste:\n" + deep;
        const QString ini = longFolder("/srv/aula/", 240) + "config.ini";
        QTest::newRow("config.ini between quotes, 240 characters")
            << "Errore nel caricamento del file di configurazione: Cannot open file \"" + ini +
                   "\". Permission denied"
            << ini
            << "Errore nel caricamento del file di configurazione: Cannot open file\n\"" + ini +
                   "\".\nPermission denied";
        const QString markup = longFolder("/tmp/<b>x</b> & <i>y</i>/", 100);
        QTest::newRow("a path that looks like markup")
            << "La cartella non esiste: " + markup << markup
            << "La cartella non esiste:\n" + markup;
    }
    void pathStaysWhole()
    {
        QFETCH(QString, text);
        QFETCH(QString, path);
        QFETCH(QString, read);
        QVERIFY(path.size() >= 100);
        BoxInspector inspector;
        ui::MessageBox::show(text, path);
        QCOMPARE(inspector.seen().size(), std::size_t(1));
        const Seen& seen = inspector.seen().front();
        QCOMPARE(seen.text, read);
        verifyWhole(seen, path);
    }

    // The notices of the window name their paths that way: the missing folder at start-up and
    // at a pick, and a config.ini that cannot be read, in a Program folder over 100 characters.
    void windowNoticesKeepTheirPaths()
    {
        ProgramFolder base;
        const QString program = longFolder(base.path(), 110);
        QVERIFY(QDir().mkpath(program));
#ifdef Q_OS_UNIX
        // A config.ini that is not a regular file fails with a message that names it.
        QVERIFY(::mkfifo(QFile::encodeName(program + "config.ini").constData(), 0600) == 0);
#endif
        // As the window writes paths: in the system's notation (D:\...\ on Windows).
        const QString teaching = QDir::toNativeSeparators(program + "FAQ_DIDATTICHE/");
        const QString ini = QDir::toNativeSeparators(program + "config.ini");
        tax::ModuleState state;
        std::unique_ptr<T_PRINCIPALE> window;
        {
            BoxInspector startUp;
            window = std::make_unique<T_PRINCIPALE>(state, program);
            QCOMPARE(startUp.seen().size(), std::size_t(2));
            QCOMPARE(startUp.seen()[0].text, "La cartella specificata non esiste:\n" + teaching);
            verifyWhole(startUp.seen()[0], teaching);
#ifdef Q_OS_UNIX
            QVERIFY2(startUp.seen()[1].text.endsWith("Cannot open file\n\"" + ini +
                                                     "\".\nNot a regular file"),
                     qPrintable(startUp.seen()[1].text));
            verifyWhole(startUp.seen()[1], ini);
#endif
        }

        BoxInspector pick;
        window->ListBox1Click(window->ListBox1);
        QCOMPARE(pick.seen().size(), std::size_t(1));
        QCOMPARE(pick.seen()[0].text, "La cartella non esiste:\n" + teaching);
        verifyWhole(pick.seen()[0], teaching);
    }

    // A notice without a path, or whose path is not in its text, is the plain box as before.
    void otherNoticesArePlain()
    {
        const QString text = QStringLiteral(
            "File di configurazione \"config.ini\" non trovato. Verranno usati i valori "
            "predefiniti.");
        for (const QString& whole : {QString(), QStringLiteral("/not/in/the/text")}) {
            BoxInspector inspector;
            ui::MessageBox::show(text, whole);
            QCOMPARE(inspector.seen().size(), std::size_t(1));
            QCOMPARE(inspector.seen()[0].text, text);
        }
    }
};

SUITE_MAIN(NoticeTests)
#include "test_notices.moc"
