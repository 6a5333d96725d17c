#include "ui/widgets/access/accessibleresult.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace ui {

namespace {

// What a result is, as the label a reader says before the result's own text. Held by no widget:
// readers reach it only through the result's relation, never in the tree.
class CaptionInterface : public QAccessibleInterface
{
public:
    CaptionInterface(QLabel* label, QString what) : label_(label), what_(std::move(what)) {}

    bool isValid() const override { return label_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return label_ ? label_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(label_.data());
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !label_)
            return {};
        return what_ +
               (label_->text().isEmpty() ? QStringLiteral(": nessuna") : QStringLiteral(":"));
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = true;
        return state;
    }
    QRect rect() const override { return {}; }

private:
    QPointer<QLabel> label_;
    QString what_;
};

} // namespace

ResultInterface::ResultInterface(QLabel* label, const QString& what)
    : QAccessibleWidget(label, QAccessible::StaticText),
      caption_(QAccessible::registerAccessibleInterface(new CaptionInterface(label, what)))
{
}

ResultInterface::~ResultInterface()
{
    QAccessible::deleteAccessibleInterface(caption_);
}

QLabel* ResultInterface::label() const
{
    return static_cast<QLabel*>(widget());
}

bool ResultInterface::saysWhatItIs(const QString& text)
{
    return text.contains(u':');
}

QString ResultInterface::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return label()->text();
    return QAccessibleWidget::text(t);
}

QAccessible::State ResultInterface::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
ResultInterface::relations(QAccessible::Relation match) const
{
    auto related = QAccessibleWidget::relations(match);
    if ((match & QAccessible::Label) && !saysWhatItIs(label()->text()))
        if (QAccessibleInterface* caption = QAccessible::accessibleInterface(caption_))
            related.append({caption, QAccessible::Label});
    return related;
}

} // namespace ui
