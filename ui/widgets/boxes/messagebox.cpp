#include "ui/widgets/boxes/messagebox.h"

#include "ui/platform/caughterror.h"
#include "ui/platform/programfolder.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ui {
namespace {

BoxLog* activeLog = nullptr;

// A box kept wholly on its screen, frame included, whenever it is shown or sized again (its
// details shown, say): moved the least from where Qt places it, so its buttons stay reachable.
class PlacedBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* event) override
    {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show ||
            (event->type() == QEvent::Resize && isVisible()))
            place();
        return handled;
    }

    virtual void place() { moveOnScreen(pos()); }

    void moveOnScreen(QPoint at)
    {
        const QRect area = screen()->availableGeometry();
        const QRect framed = frameGeometry().translated(at - pos());
        at.rx() +=
            std::max(area.left() - framed.left(), std::min(0, area.right() - framed.right()));
        at.ry() +=
            std::max(area.top() - framed.top(), std::min(0, area.bottom() - framed.bottom()));
        if (at != pos())
            move(at);
    }
};

// A Message box that widens, up to the screen's width, until the line kept whole fits: Qt's box
// stops at 1000 pixels.
class NoticeBox : public PlacedBox
{
public:
    NoticeBox(const QString& title, const QString& text, const QString& whole, QWidget* parent)
        : PlacedBox(QMessageBox::NoIcon, title, QString(), QMessageBox::Ok, parent), whole_(whole)
    {
        setTextFormat(Qt::RichText);
        setText(keepingWhole(text, whole));
    }

protected:
    // Qt sizes the box again at each layout request, to at most 1000 pixels; then it widens.
    void place() override
    {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!label || !layout())
            return;
        // The label may be wider than the box shows; the box's edge is what counts.
        const int text = int(std::ceil(QFontMetricsF(label->font()).horizontalAdvance(whole_)));
        const int needed = label->x() + text + 1 + layout()->contentsMargins().right();
        const QRect area = screen()->availableGeometry();
        // The window frame, drawn around the box, has to fit on the screen as well; it is known
        // once the box is shown.
        const int widest = area.width() - (frameGeometry().width() - width());
        const int wanted = std::min(needed, widest);
        const int before = width();
        if (before < wanted || before > widest)
            setFixedWidth(wanted);
        // It was placed at its first width: centred where it was, then moved wholly onto the
        // screen.
        moveOnScreen(pos() - QPoint((width() - before) / 2, 0));
    }

private:
    QString whole_; // with the characters that touch it
};

// Past this many characters a word or a text is shown by its ends only, measured on them alone
// (a pasted text of megabytes would take seconds to measure whole).
constexpr qsizetype kLongest = 4096;

const QChar kEllipsis(0x2026);

} // namespace

QString fittingText(const QString& text, const QFont& font, const QRect& area)
{
    const QFontMetricsF metrics(font);
    // Qt's box breaks its text at half the screen's width, at most 500 pixels; room is left
    // for an icon. Half the screen's height leaves the title, the buttons and the details.
    const qreal line = std::min(area.width() / 2, 500) * 0.8;
    const qreal tallest = area.height() / 2.0;
    QString words;
    for (qsizetype i = 0; i < text.size();) {
        const bool space = text[i].isSpace();
        qsizetype end = i;
        while (end < text.size() && text[end].isSpace() == space)
            ++end;
        QString run = text.mid(i, end - i);
        if (!space && run.size() > kLongest)
            run = run.left(kLongest / 2) + kEllipsis + run.right(kLongest / 2);
        if (!space && metrics.horizontalAdvance(run) > line)
            run = metrics.elidedText(run, Qt::ElideMiddle, line);
        words += run;
        i = end;
    }
    const auto fits = [&](const QString& shown) {
        return shown.size() <= 2 * kLongest &&
               metrics.boundingRect(QRectF(0, 0, line, 1e9), Qt::TextWordWrap, shown).height() <=
                   tallest;
    };
    if (fits(words))
        return words;
    // The most of its beginning and end that fits, as many characters of each.
    const auto ends = [&words](qsizetype kept) {
        return words.left(kept) + QLatin1Char(' ') + kEllipsis + QLatin1Char(' ') +
               words.right(kept);
    };
    qsizetype low = 0;
    qsizetype high = std::min(words.size() / 2, kLongest);
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (fits(ends(middle)))
            low = middle;
        else
            high = middle - 1;
    }
    return ends(low);
}

namespace {

// `whole` and the characters next to it up to the spaces around it: where it starts and ends.
std::pair<qsizetype, qsizetype> wordAround(const QString& text, const QString& whole)
{
    const qsizetype at = whole.isEmpty() ? -1 : text.indexOf(whole);
    if (at < 0)
        return {-1, -1};
    qsizetype start = at;
    qsizetype end = at + whole.size();
    while (start > 0 && !text[start - 1].isSpace())
        --start;
    while (end < text.size() && !text[end].isSpace())
        ++end;
    return {start, end};
}

void open(BoxKind kind, const QString& title, const QString& text, const QString& whole = {})
{
    if (activeLog) {
        activeLog->record({kind, title, text, whole});
        return;
    }
    if (!qApp) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        return;
    }
    if (const auto [start, end] = wordAround(text, whole); start >= 0) {
        const QString kept = text.mid(start, end - start);
        NoticeBox box(title, text, kept, QApplication::activeWindow());
        box.setWindowModality(Qt::ApplicationModal);
        // A path wider than the screen is cut at its edge: the whole text is in the details.
        const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (QFontMetricsF(label ? label->font() : box.font()).horizontalAdvance(kept) >
            box.screen()->availableGeometry().width())
            box.setDetailedText(text);
        box.exec();
        return;
    }
    const auto icon = kind == BoxKind::Message ? QMessageBox::NoIcon : QMessageBox::Critical;
    PlacedBox box(icon, title, QString(), QMessageBox::Ok, QApplication::activeWindow());
    // Typed texts and paths are shown as they are, never read as markup.
    box.setTextFormat(Qt::PlainText);
    // A text too long for the screen shows its ends; the whole of it is in the details, where it
    // scrolls and can be copied.
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QString shown =
        fittingText(text, label ? label->font() : box.font(), box.screen()->availableGeometry());
    box.setText(shown);
    if (shown != text)
        box.setDetailedText(text);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace

QString applicationTitle(const QString& executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
    name = name.left(name.indexOf(QLatin1Char('.')));
    return name.left(1) + name.mid(1).toLower();
}

QString applicationTitle()
{
    return applicationTitle(ui::executableName());
}

BoxLog::BoxLog()
{
    activeLog = this;
}

BoxLog::~BoxLog()
{
    activeLog = nullptr;
}

BoxLog* BoxLog::active()
{
    return activeLog;
}

void MessageBox::show(const QString& text, const QString& whole)
{
    open(BoxKind::Message, applicationTitle(), text, whole);
}

QString keepingWhole(const QString& text, const QString& whole)
{
    const auto [start, end] = wordAround(text, whole);
    if (start < 0)
        return {};
    // Escaped, so a path that looks like markup reads as it is; spaces and line breaks kept.
    const auto paragraph = [](const QString& part, const char* spaces) {
        if (part.isEmpty())
            return QString();
        return QStringLiteral("<p style=\"margin:0; white-space:%1\">%2</p>")
            .arg(QLatin1String(spaces), part.toHtmlEscaped());
    };
    // The line breaks around the kept part stand for the spaces there.
    const QString before = text.left(start);
    const QString after = text.mid(end);
    return paragraph(before.endsWith(u' ') ? before.chopped(1) : before, "pre-wrap") +
           paragraph(text.mid(start, end - start), "pre") +
           paragraph(after.startsWith(u' ') ? after.mid(1) : after, "pre-wrap");
}

QString ErrorBox::text(const QString& message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void ErrorBox::show(const QString& message)
{
    open(BoxKind::Error, applicationTitle(), text(message));
}

void ErrorBox::showCurrent()
{
    show(caughtError().message);
}

QString ApplicationErrorBox::text(const QString& typeName, const QString& module, quint64 offset,
                                  const QString& message)
{
    QString second = message;
    if (!second.isEmpty() && !second.endsWith(QLatin1Char('.')))
        second += QLatin1Char('.');
    return QStringLiteral("Exception %1 in module %2 at %3.\n%4")
        .arg(typeName, module, QStringLiteral("%1").arg(offset, 16, 16, QLatin1Char('0')).toUpper(),
             second);
}

void ApplicationErrorBox::showCurrent()
{
    const CaughtError caught = caughtError();
    open(BoxKind::ApplicationError, QStringLiteral("Application Error"),
         text(caught.typeName, caught.module, caught.offset, caught.message));
}

void ApplicationErrorBox::showCurrentAndQuit()
{
    showCurrent();
    if (qApp)
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
}

} // namespace ui
