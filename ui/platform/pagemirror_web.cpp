#include "ui/platform/pagemirror.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <emscripten/val.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <string>

namespace {

// Changes within this time go to the page as one tree: a key typed changes the box, its result
// and the chart at once.
constexpr int kSettleMs = 60;

// The ARIA role of an accessible role; empty for a container with no role of its own.
QString ariaRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
        return QStringLiteral("button");
    case QAccessible::CheckBox:
        return QStringLiteral("checkbox");
    case QAccessible::RadioButton:
        return QStringLiteral("radio");
    case QAccessible::ComboBox:
        return QStringLiteral("combobox");
    case QAccessible::EditableText:
        return QStringLiteral("textbox");
    case QAccessible::StaticText:
    case QAccessible::Paragraph:
        return QStringLiteral("text");
    case QAccessible::Heading:
        return QStringLiteral("heading");
    case QAccessible::PageTabList:
        return QStringLiteral("tablist");
    case QAccessible::PageTab:
        return QStringLiteral("tab");
    case QAccessible::List:
        return QStringLiteral("listbox");
    case QAccessible::ListItem:
        return QStringLiteral("option");
    case QAccessible::Table:
        return QStringLiteral("table");
    case QAccessible::Row:
        return QStringLiteral("row");
    case QAccessible::Cell:
        return QStringLiteral("cell");
    case QAccessible::ColumnHeader:
        return QStringLiteral("columnheader");
    case QAccessible::RowHeader:
        return QStringLiteral("rowheader");
    case QAccessible::Tree:
        return QStringLiteral("tree");
    case QAccessible::TreeItem:
        return QStringLiteral("treeitem");
    case QAccessible::Dialog:
        return QStringLiteral("dialog");
    case QAccessible::AlertMessage:
        return QStringLiteral("alertdialog");
    case QAccessible::ScrollBar:
        return QStringLiteral("scrollbar");
    case QAccessible::Slider:
        return QStringLiteral("slider");
    case QAccessible::SpinBox:
        return QStringLiteral("spinbutton");
    case QAccessible::ProgressBar:
        return QStringLiteral("progressbar");
    case QAccessible::Graphic:
    case QAccessible::Chart:
        return QStringLiteral("img");
    case QAccessible::Grouping:
        return QStringLiteral("group");
    case QAccessible::StatusBar:
        return QStringLiteral("status");
    case QAccessible::MenuBar:
        return QStringLiteral("menubar");
    case QAccessible::PopupMenu:
        return QStringLiteral("menu");
    case QAccessible::MenuItem:
        return QStringLiteral("menuitem");
    case QAccessible::Link:
        return QStringLiteral("link");
    case QAccessible::Separator:
        return QStringLiteral("separator");
    case QAccessible::ToolBar:
        return QStringLiteral("toolbar");
    default:
        return {};
    }
}

QString idOf(QAccessibleInterface* iface)
{
    return QString::number(QAccessible::uniqueId(iface));
}

class Mirror : public QObject
{
public:
    explicit Mirror(QObject* parent) : QObject(parent)
    {
        settle_.setSingleShot(true);
        settle_.setInterval(kSettleMs);
        connect(&settle_, &QTimer::timeout, this, &Mirror::publish);
    }

    void changed(QAccessibleEvent* event)
    {
        switch (event->type()) {
        case QAccessible::ObjectShow:
            if (QAccessibleInterface* iface = event->accessibleInterface();
                iface && iface->role() == QAccessible::Notification) {
                page().call<void>("announce", iface->text(QAccessible::Name).toStdString());
                return;
            }
            break;
        case QAccessible::Focus:
            // An item of a list or table that became current, or a control that took the focus.
            if (!settle_.isActive())
                settle_.start();
            sendFocus();
            return;
        default:
            break;
        }
        if (!settle_.isActive())
            settle_.start();
    }

    // The first tree, and the focus in it; from then on the focus as it moves.
    void start()
    {
        connect(qApp, &QApplication::focusChanged, this, &Mirror::sendFocus);
        publish();
        sendFocus();
    }

private:
    static emscripten::val page() { return emscripten::val::global("veldranoPage"); }

    // The whole tree of every visible window, and which of them is modal.
    void publish()
    {
        settle_.stop();
        seen_.clear();
        merged_.clear();
        QJsonArray windows;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || window->windowType() == Qt::ToolTip)
                continue;
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window))
                if (const QJsonObject tree = node(iface); !tree.isEmpty())
                    windows.append(tree);
        }
        QAccessibleInterface* modal =
            QApplication::activeModalWidget()
                ? QAccessible::queryAccessibleInterface(QApplication::activeModalWidget())
                : nullptr;
        page().call<void>("mirror",
                          QJsonDocument(windows).toJson(QJsonDocument::Compact).toStdString(),
                          (modal ? idOf(modal) : QString()).toStdString());
    }

    QJsonObject node(QAccessibleInterface* iface)
    {
        const QAccessible::State state = iface->state();
        if (state.invisible || !iface->isValid())
            return {};
        const QString id = idOf(iface);
        if (seen_.contains(id))
            return {};
        seen_.insert(id);
        const QAccessible::Role role = iface->role();
        const QString name = iface->text(QAccessible::Name);
        QJsonObject out{{QStringLiteral("id"), id},
                        {QStringLiteral("role"), ariaRole(role)},
                        {QStringLiteral("name"), name}};
        if (const QString spoken = ui::spokenName(iface); spoken != name)
            out.insert(QStringLiteral("label"), spoken);
        if (const QString description = iface->text(QAccessible::Description);
            !description.isEmpty())
            out.insert(QStringLiteral("description"), description);
        if (role == QAccessible::AlertMessage)
            out.insert(QStringLiteral("description"), iface->text(QAccessible::Value));
        const QRect place = iface->rect();
        out.insert(QStringLiteral("x"), place.x());
        out.insert(QStringLiteral("y"), place.y());
        out.insert(QStringLiteral("w"), place.width());
        out.insert(QStringLiteral("h"), place.height());
        addStates(out, state);
        addValue(out, iface);

        QJsonArray kids;
        QJsonArray row; // a table's cells go in rows, as ARIA wants them; Qt lists them flat
        int rowIndex = -2;
        const auto endRow = [&] {
            if (!row.isEmpty())
                kids.append(
                    QJsonObject{{QStringLiteral("id"), id + '/' + QString::number(rowIndex)},
                                {QStringLiteral("role"), QStringLiteral("row")},
                                {QStringLiteral("kids"), row}});
            row = {};
        };
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* child = iface->child(i);
            if (!child)
                continue;
            // An editable drop-down is one box: its line edit is its value, its focus too.
            if (role == QAccessible::ComboBox && child->role() == QAccessible::EditableText) {
                merged_.insert(idOf(child), id);
                addValue(out, child);
                continue;
            }
            QJsonObject kid = node(child);
            if (kid.isEmpty())
                continue;
            if (role != QAccessible::Table) {
                kids.append(kid);
                continue;
            }
            const QAccessibleTableCellInterface* cell = child->tableCellInterface();
            if (const int at = cell ? cell->rowIndex() : -1; at != rowIndex) {
                endRow();
                rowIndex = at;
            }
            row.append(kid);
        }
        endRow();
        if (!kids.isEmpty())
            out.insert(QStringLiteral("kids"), kids);
        return out;
    }

    static void addStates(QJsonObject& out, const QAccessible::State& state)
    {
        const auto flag = [&](const char* name, bool on) {
            if (on)
                out.insert(QLatin1String(name), true);
        };
        flag("disabled", state.disabled);
        flag("focusable", state.focusable);
        flag("checkable", state.checkable);
        flag("checked", state.checked);
        flag("mixed", state.checkStateMixed);
        flag("selectable", state.selectable);
        flag("selected", state.selected);
        flag("expandable", state.expandable);
        flag("expanded", state.expanded);
        flag("readonly", state.readOnly);
        flag("multiline", state.multiLine);
        flag("modal", state.modal);
    }

    static void addValue(QJsonObject& out, QAccessibleInterface* iface)
    {
        if (QAccessibleTextInterface* text = iface->textInterface()) {
            out.insert(QStringLiteral("value"), text->text(0, text->characterCount()));
            out.insert(QStringLiteral("caret"), text->cursorPosition());
        } else if (QAccessibleValueInterface* value = iface->valueInterface()) {
            out.insert(QStringLiteral("now"), value->currentValue().toDouble());
            out.insert(QStringLiteral("min"), value->minimumValue().toDouble());
            out.insert(QStringLiteral("max"), value->maximumValue().toDouble());
        } else if (const QString shown = iface->text(QAccessible::Value); !shown.isEmpty()) {
            out.insert(QStringLiteral("value"), shown);
        }
    }

    // The page's focus follows the window's: the deepest accessible object with the focus
    // (a list's current item, an editable drop-down's box), sent with the tree brought up to
    // date first when it has changed.
    void sendFocus()
    {
        QWidget* widget = QApplication::focusWidget();
        if (!widget || !widget->window()->isVisible())
            return;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        for (int depth = 0; iface && depth < 8; ++depth) {
            QAccessibleInterface* child = iface->focusChild();
            if (!child || child == iface)
                break;
            iface = child;
        }
        if (!iface)
            return;
        if (settle_.isActive())
            publish();
        const QString id = idOf(iface);
        page().call<void>("focus", merged_.value(id, id).toStdString());
    }

    QTimer settle_;
    QSet<QString> seen_;
    QHash<QString, QString> merged_; // an editable drop-down's line edit: the drop-down
};

QPointer<Mirror> mirror;

void updated(QAccessibleEvent* event)
{
    if (mirror)
        mirror->changed(event);
}

// Qt sends its accessibility events only once a platform bridge has said a screen reader
// listens; in the browser that is the page, always. Said once the window is first painted:
// before, every widget built would make its accessible object and events, and the first frame
// would wait for them; the tree then goes to the page whole.
class Start : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !started_) {
            started_ = true;
            QTimer::singleShot(0, this, [this] {
                if (QPlatformAccessibility* platform =
                        QGuiApplicationPrivate::platformIntegration()->accessibility())
                    platform->setActive(true);
                QAccessible::installUpdateHandler(&updated);
                if (mirror)
                    mirror->start();
                deleteLater();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool started_ = false;
};

} // namespace

namespace ui {

QString spokenName(QAccessibleInterface* iface)
{
    QStringList parts;
    for (const auto& [related, relation] : iface->relations(QAccessible::Label))
        if (related)
            if (const QString text = related->text(QAccessible::Name); !text.isEmpty())
                parts << text;
    const QString name = iface->text(QAccessible::Name);
    if (parts.isEmpty())
        return name;
    if (ariaRole(iface->role()) == QLatin1String("text") && !name.isEmpty())
        parts << name;
    // Runs of spaces as one, as a browser gives a name ("ALIQUOTA  %").
    return parts.join(u' ').simplified();
}

void startPageMirror()
{
    if (emscripten::val::global("veldranoPage").isUndefined())
        return;
    mirror = new Mirror(qApp);
    qApp->installEventFilter(new Start(qApp));
}

} // namespace ui
