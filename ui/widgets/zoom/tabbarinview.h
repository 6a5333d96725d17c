#pragma once

// A tab widget's bar kept in a scroll area's view. Where the view shows only part of the tab
// widget across (a zoomed window on a small screen), the bar spans just that part, wherever the
// view is scrolled: its scroll buttons, and with them every tab, are always at hand by the mouse,
// and the bar keeps its current tab in sight, as a QTabBar does whenever it is resized, its tabs
// change size or another tab becomes current. Room beside the bar, invisible and unreachable
// (the tab widget's corner widgets, hidden), takes up what lies outside the view.

#include <QObject>

class QScrollArea;
class QTabWidget;

namespace ui {

class TabBarInView : public QObject
{
    Q_OBJECT
public:
    // `tabs` lies in the widget `area` scrolls; owned by `tabs`.
    TabBarInView(QTabWidget* tabs, QScrollArea* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    QTabWidget* tabs_ = nullptr;
    QScrollArea* area_ = nullptr;
    class Room;
    Room* before_ = nullptr; // left of the bar
    Room* after_ = nullptr;  // right of it
};

} // namespace ui
