#pragma once

// Small stand-ins for the toolkit's controls where a Qt widget needs help to look or behave the
// same: a panel with a raised 1-px bevel that paints its own colour and may show a caption, the
// list delegate that fixes the item height, and the window's fonts.

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <type_traits>

namespace ui {

class Panel : public QFrame
{
    Q_OBJECT
public:
    explicit Panel(const QColor& background, QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    const QString& caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

// A picture box that stretches its picture to fill it exactly, proportions not kept: the painter
// filters the picture into the box as it paints. QLabel's own scaled contents keep a copy instead,
// smooth-scaled at the first paint on a pool of worker threads, with seven times the work.
class StretchedPicture : public QLabel
{
    Q_OBJECT
public:
    explicit StretchedPicture(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A picture read in the format named ("png", "jpeg"): told none, Qt first loads every image
// plug-in installed to ask whether it reads the file.
QPixmap picture(const QString& path, const char* format);

// Every list item is `height` pixels high.
class FixedHeightDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    FixedHeightDelegate(int height, QObject* parent);
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int height_ = 0;
};

// "Segoe UI" where present, else a close sans-serif narrowed to `fallbackStretch` % of its
// width (Arial-like faces run about 11 % wider); size in pixels at 96 dpi.
inline constexpr int kFallbackStretch = 89;
QFont windowFont(int pixelSize, bool bold = false, int fallbackStretch = kFallbackStretch);

// Sets a label's text and tells screen readers; a label without word wrap then sizes itself to
// the new text.
void setLabelText(QLabel* label, const QString& text);

// Writes a box's text and shows it from its first character, as a pupil reads it; Qt would
// scroll a text wider than the box to its end.
void setBoxText(QLineEdit* box, const QString& text);

// Sets the colour of a widget's own text (labels, check boxes).
void setTextColour(QWidget* widget, const QColor& colour);

// Controls placed at a place and size in pixels at 96 dpi, relative to their parent. A label is
// transparent, plain text, and sizes itself to its text (never below its place, from its first
// show on) unless it wraps its words.
enum class LabelSize
{
    FitsText,
    FixedWrapping
};
struct TextFont
{
    int pixelSize = 12;
    bool bold = false;
    int fallbackStretch = kFallbackStretch;
};
QLabel* makeLabel(QWidget* parent, const char* name, const QRect& place, const QString& text,
                  TextFont font = {}, LabelSize size = LabelSize::FitsText);

// An edit box, check box or button with its text and the name a screen reader announces.
template <typename Control>
Control* makeControl(QWidget* parent, const char* name, const QRect& place, const QString& text,
                     const QString& accessibleName)
{
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(place);
    control->setAccessibleName(accessibleName);
    if constexpr (std::is_same_v<Control, QLineEdit>) {
        setBoxText(control, text);
    } else {
        control->setText(text);
    }
    if constexpr (std::is_same_v<Control, QPushButton>) {
        // Enter presses a focused button, as Space does; Qt gives buttons that only in dialogs.
        control->setAutoDefault(true);
    }
    return control;
}
inline constexpr auto makeEdit = makeControl<QLineEdit>;
inline constexpr auto makeCheck = makeControl<QCheckBox>;
inline constexpr auto makeButton = makeControl<QPushButton>;

} // namespace ui
