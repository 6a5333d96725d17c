#pragma once

// A drop-down that is not editable, as screen readers read it. On Linux Qt names such a box by
// its current entry and gives the entry no other way out, so Orca, which names the box by its
// label, says "combo box" and no value. This one keeps the box's own name and serves the
// current entry as a one-line text, where Orca reads a combo box's value.

#include "ui/widgets/access/accessibletext.h"

#include <QAccessible>
#include <QAccessibleWidget>

class QComboBox;

namespace ui {

class DropDownInterface : public QAccessibleWidget, public ReadOnlyTextInterface
{
public:
    explicit DropDownInterface(QComboBox* box);

    QString text(QAccessible::Text t) const override;
    using ReadOnlyTextInterface::text;
    QAccessible::State state() const override;
    // The pop-up list is a window of its own, read while it is open.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    void* interface_cast(QAccessible::InterfaceType t) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // Its text: the current entry.
    QString content() const override;

private:
    QComboBox* box() const;
};

} // namespace ui
