#pragma once

// A top-level window whose content never gets cut: the content sits in a scroll area that fills
// the window, and the window is never larger than its screen's available area (after its frame).
// Where the content is larger than the window, it scrolls both ways with ordinary scroll bars;
// the places and sizes inside stay as they are. The keyboard focus is scrolled into view (on a
// tab bar, its current tab), a tab widget's bar spans the view across (TabBarInView), and the
// rule is applied again when the window changes screen or the screen its size or scale.

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSize>

class QScreen;
class QScrollArea;
class QWidget;

namespace ui {

class ScreenFit : public QObject
{
    Q_OBJECT
public:
    // Moves `content` into a scroll area that fills `window` (which must have no layout yet);
    // the content is never smaller than `size`, in logical pixels. Owned by the window.
    ScreenFit(QWidget* window, QWidget* content, QSize size);

    QScrollArea* area() const { return area_; }
    QWidget* content() const { return content_; }

    // The content's least size; the window is sized again to show it all if the screen allows.
    void setContentSize(QSize size);
    QSize contentSize() const { return size_; }

    // Sizes the window to its content, at most its screen's available area (a maximised or full
    // screen window stays as the system keeps it), and keeps it on that area.
    void fit();

    // Scrolls `control`, a part of the content, into view.
    void show(const QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followScreen(QScreen* screen);

    QWidget* window_ = nullptr;
    QWidget* content_ = nullptr;
    QScrollArea* area_ = nullptr;
    QSize size_;
    QPointer<QScreen> screen_;
    QMetaObject::Connection screenChanged_;
    QList<QMetaObject::Connection> screenSignals_;
};

} // namespace ui
