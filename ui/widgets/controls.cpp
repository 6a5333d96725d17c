#include "ui/widgets/controls.h"

#include "ui/widgets/zoom/outlinetext.h"
#include "ui/widgets/zoom/zoom.h"

#include <QAccessible>
#include <QEvent>
#include <QFontDatabase>
#include <QImageReader>
#include <QPainter>
#include <cmath>

namespace ui {

namespace {

// Sizes a label to its text, never below its place, when it first shows. The pages behind the
// first thus load their fonts and lay out their texts when they are first opened, before they
// paint, instead of at start-up. A text set in between has sized the label already.
class FitWhenShown : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* label = static_cast<QLabel*>(watched);
            label->resize(label->sizeHint().expandedTo(label->size()));
            label->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

} // namespace

Panel::Panel(const QColor& background, QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    setPalette(colours);
    setAutoFillBackground(true);
}

void Panel::setCaption(const QString& caption)
{
    caption_ = caption;
    setAccessibleName(caption);
    update();
}

void Panel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (caption_.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    drawText(painter, contentsRect(), Qt::AlignCenter, caption_);
}

StretchedPicture::StretchedPicture(QWidget* parent) : QLabel(parent)
{
    setScaledContents(true);
}

void StretchedPicture::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(contentsRect(), pixmap());
}

QPixmap picture(const QString& path, const char* format)
{
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

FixedHeightDelegate::FixedHeightDelegate(int height, QObject* parent)
    : QStyledItemDelegate(parent), height_(height)
{
}

QSize FixedHeightDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    // The height at 100 %, times the zoom of the window the list is in.
    const double zoom = option.widget ? zoomOf(option.widget) : 1.0;
    return {QStyledItemDelegate::sizeHint(option, index).width(), int(std::lround(height_ * zoom))};
}

QFont windowFont(int pixelSize, bool bold, int fallbackStretch)
{
    QFont font;
    static const bool segoe = QFontDatabase::hasFamily(QStringLiteral("Segoe UI"));
    if (segoe) {
        font.setFamily(QStringLiteral("Segoe UI"));
    } else {
        // Narrowed, the texts fit the places that were measured for Segoe UI.
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        font.setStretch(fallbackStretch);
    }
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void setLabelText(QLabel* label, const QString& text)
{
    // A label that takes the focus (a result, for screen readers) would get a text document from
    // Qt with its new text, laid out again for every size asked and every paint: a third of a
    // keystroke's work in the income box. Out of the focus chain while its text changes, it keeps
    // the plain drawing of every other label; the focus and the spoken name are unchanged.
    const Qt::FocusPolicy focus = label->focusPolicy();
    label->setFocusPolicy(Qt::NoFocus);
    label->setText(text);
    label->setFocusPolicy(focus);
    if (!label->wordWrap())
        label->adjustSize();
    // A label's accessible name is its text; Qt does not announce the change itself.
    QAccessibleEvent changed(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void setBoxText(QLineEdit* box, const QString& text)
{
    box->setText(text);
    box->setCursorPosition(0);
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette colours = widget->palette();
    colours.setColor(QPalette::WindowText, colour);
    widget->setPalette(colours);
}

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& place, const QString& text,
                  TextFont font, LabelSize size)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(windowFont(font.pixelSize, font.bold, font.fallbackStretch));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(place);
    if (size == LabelSize::FixedWrapping)
        label->setWordWrap(true);
    else
        label->installEventFilter(new FitWhenShown(label));
    return label;
}

} // namespace ui
