#pragma once

// The income box: an editable combo box whose open list starts on the entry equal to the typed
// text, or on none, so that Enter in the list never puts another income over what was typed.

#include <QComboBox>

namespace ui {

class IncomeBox : public QComboBox
{
    Q_OBJECT
public:
    explicit IncomeBox(QWidget* parent = nullptr);

    void showPopup() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace ui
