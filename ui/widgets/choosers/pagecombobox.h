#pragma once

// A drop-down that is not editable and leaves Ctrl+Tab and Ctrl+Shift+Tab to the page control, as
// every other control does; a closed QComboBox takes the tab character for a search.

#include <QComboBox>

namespace ui {

class PageComboBox : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace ui
