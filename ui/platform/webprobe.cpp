// What the browser check reads from the running page, where the window is a drawing: every
// visible widget with its object name, class, text (a drop-down's entries too, a tab bar's
// current tab), accessible name, focus, check and place in CSS pixels of the page, as JSON in
// window.veldranoWidgets, written again shortly after anything is painted. Pushed, not asked for:
// while a box waits in its own event loop the program cannot be called from JavaScript.

#include "ui/platform/webprobe.h"

#include "ui/platform/pagemirror.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <emscripten/val.h>
#include <string>

namespace {

// The kinds are tried in turn and the first match answers. A list gives all its rows and a tab bar
// all its tabs, one to a line; a drop-down gives only its current entry, as widgets() sends the
// entries separately. Other widgets give their title if they are windows, and otherwise an empty
// string.
QString textOf(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w))
        return memo->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(w))
        return rich->toPlainText();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentText();
    if (const auto* list = qobject_cast<const QListWidget*>(w)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items.join(QLatin1Char('\n'));
    }
    if (const auto* tabs = qobject_cast<const QTabBar*>(w)) {
        QStringList names;
        for (int i = 0; i < tabs->count(); ++i)
            names << tabs->tabText(i);
        return names.join(QLatin1Char('\n'));
    }
    return w->isWindow() ? w->windowTitle() : QString();
}

// The name a screen reader gets for the widget from the window's own accessibility.
QString accessibleName(QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? ui::spokenName(iface) : QString();
}

bool checked(const QWidget* w)
{
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    return button && button->isChecked();
}

std::string widgets()
{
    QJsonArray list;
    for (QWidget* w : QApplication::allWidgets()) {
        if (!w->isVisible())
            continue;
        const QPoint at = w->mapToGlobal(QPoint(0, 0));
        QJsonArray parts; // a tab bar's tabs
        QJsonArray items; // a drop-down's entries
        if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                items.append(combo->itemText(i));
        }
        int current = -1; // a tab bar's current tab
        if (const auto* tabs = qobject_cast<const QTabBar*>(w)) {
            current = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                const QRect r = tabs->tabRect(i).translated(at);
                parts.append(QJsonObject{{QStringLiteral("text"), tabs->tabText(i)},
                                         {QStringLiteral("x"), r.x()},
                                         {QStringLiteral("y"), r.y()},
                                         {QStringLiteral("width"), r.width()},
                                         {QStringLiteral("height"), r.height()}});
            }
        }
        list.append(
            QJsonObject{{QStringLiteral("parts"), parts},
                        {QStringLiteral("items"), items},
                        {QStringLiteral("name"), w->objectName()},
                        {QStringLiteral("class"), QLatin1String(w->metaObject()->className())},
                        {QStringLiteral("text"), textOf(w)},
                        {QStringLiteral("window"), w->isWindow()},
                        {QStringLiteral("focus"), w->hasFocus()},
                        {QStringLiteral("checked"), checked(w)},
                        {QStringLiteral("current"), current},
                        {QStringLiteral("accessible"), accessibleName(w)},
                        {QStringLiteral("x"), at.x()},
                        {QStringLiteral("y"), at.y()},
                        {QStringLiteral("width"), w->width()},
                        {QStringLiteral("height"), w->height()}});
    }
    return QJsonDocument(list).toJson(QJsonDocument::Compact).toStdString();
}

// Turns bursts of paint, show and hide events into single writes. It needs no Q_OBJECT: the
// connection goes by member pointer and the class adds no signals.
class Publisher : public QObject
{
public:
    explicit Publisher(QObject* parent) : QObject(parent)
    {
        timer_.setSingleShot(true);
        timer_.setInterval(50);
        connect(&timer_, &QTimer::timeout, this, &Publisher::publish);
    }

protected:
    // Only watches: the base filter returns false, so the event still reaches its widget. The
    // filter runs before the widget has handled the event, so the snapshot is left to the timer.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
        case QEvent::Show:
        case QEvent::Hide:
            // A running timer is not restarted, or steady painting could put the snapshot off for
            // ever. Paints at 0, 20 and 40 ms give one write at about 50 ms; a paint at 60 ms
            // starts the next wait.
            if (!timer_.isActive())
                timer_.start();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The value is a string of JSON, which the page has to parse; each write replaces the whole
    // previous snapshot.
    void publish() { emscripten::val::global("window").set("veldranoWidgets", widgets()); }

    QTimer timer_;
};

} // namespace

namespace ui {

void startWebProbe()
{
    // Installed on the application, the filter also sees widgets created later. The application
    // must exist by now, as it owns the publisher; a second call would add a second publisher.
    qApp->installEventFilter(new Publisher(qApp));
}

} // namespace ui
