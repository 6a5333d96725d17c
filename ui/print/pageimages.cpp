/*
 * Runs a painting meant for a paged device and collects its pages as images with their text.
 * ImageDevice gives the painting's QPainter an ImageEngine, which passes each primitive on to a
 * second painter working on the newest image in the caller's list. Beginning the painter starts
 * the first page, the device's newPage() finishes one and starts the next, and ending the painter
 * finishes the last. The second painter must be closed whenever the list grows or an image is
 * converted, because it works directly on the image in the list.
 */
#include "ui/print/pageimages.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextItem>
#include <climits>
#include <cmath>

namespace print {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kMmPerInch = 25.4;

// Replays what a painter draws on the image of the current page, through a painter of its own
// on that image; a new page starts a new image with the drawing state carried over.
class ImageEngine final : public QPaintEngine
{
public:
    // AllFeatures makes the source painter leave transforms, clipping and the like to the engine,
    // so copyState() has to carry them over. `pages` is kept by reference and must outlive the
    // engine.
    ImageEngine(QSize pixels, int dpi, QList<PageImage>& pages)
        : QPaintEngine(AllFeatures), pixels_(pixels), dpi_(dpi), pages_(pages)
    {
    }

    bool begin(QPaintDevice* /*device*/) override
    {
        startPage();
        return true;
    }

    bool end() override
    {
        finishPage();
        return true;
    }

    bool nextPage()
    {
        finishPage();
        startPage();
        // The painter on the new image starts with default settings, and the source painter
        // reports only changes, so its current state is fetched here.
        copyState();
        return true;
    }

    Type type() const override { return User; }

    void updateState(const QPaintEngineState& /*state*/) override { copyState(); }

    void drawPath(const QPainterPath& path) override { target_.drawPath(path); }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        // A polyline stays open and unfilled. Convex polygons go with the odd-even rule, which
        // fills them just as the winding rule would.
        if (mode == PolylineMode)
            target_.drawPolyline(points, count);
        else
            target_.drawPolygon(points, count,
                                mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    }

    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) override
    {
        target_.drawPixmap(r, pixmap, source);
    }

    void drawTiledPixmap(const QRectF& r, const QPixmap& pixmap, const QPointF& at) override
    {
        target_.drawTiledPixmap(r, pixmap, at);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override
    {
        target_.drawImage(r, image, source, flags);
    }

    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        target_.drawTextItem(at, item);
        // Pieces of one line (a run in a fallback font) share its baseline.
        const double baseline = target_.transform().map(at).y();
        QString& text = pages_.back().text;
        // Half a pixel allows for rounding between pieces of one row. At 144 dpi, rows 14.85
        // points apart are 29.7 pixels apart and get a line break. On a new page the text is
        // empty, so the baseline left from the page before does not matter.
        if (!text.isEmpty() && std::abs(baseline - baseline_) > 0.5)
            text += u'\n';
        text += item.text();
        baseline_ = baseline;
    }

private:
    void startPage()
    {
        QImage image(pixels_, QImage::Format_RGB32);
        // The image's own resolution, which point-sized fonts go by; 300 dpi becomes 11811 dots
        // per metre.
        const int dotsPerMeter = int(std::lround(dpi_ / kMmPerInch * 1000.0));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        // A new QImage has undefined pixels, so the paper has to be filled in.
        image.fill(Qt::white);
        pages_.append({image, QString()});
        // Opened on the list's image, not the local one, which is a separate copy once painted on.
        target_.begin(&pages_.back().image);
    }

    void finishPage()
    {
        target_.end();
        PageImage& page = pages_.back();
        // Grey takes one byte a pixel instead of four: an A4 page at 300 dpi drops from about 35
        // MB to 9, so only the page in work is held in colour.
        page.image = page.image.convertToFormat(QImage::Format_Grayscale8);
    }

    // The source painter's state as a whole: its clip in device coordinates, its transform to
    // them (world and viewport together, as the painter hands primitives untransformed).
    void copyState()
    {
        const QPainter* from = painter();
        if (!from)
            return;
        target_.setPen(from->pen());
        target_.setBrush(from->brush());
        target_.setBrushOrigin(from->brushOrigin());
        target_.setFont(from->font());
        target_.setBackground(from->background());
        target_.setBackgroundMode(from->backgroundMode());
        target_.setOpacity(from->opacity());
        target_.setCompositionMode(from->compositionMode());
        // setRenderHints() touches only the hints it is given, so the old ones are switched off
        // first.
        target_.setRenderHints(target_.renderHints(), false);
        target_.setRenderHints(from->renderHints(), true);
        // A clip is read in the transform then in force. The path is already mapped to device
        // coordinates, so it is set under the identity, and the real transform comes last.
        target_.resetTransform();
        if (from->hasClipping())
            target_.setClipPath(from->combinedTransform().map(from->clipPath()));
        else
            target_.setClipping(false);
        target_.setTransform(from->combinedTransform());
    }

    QSize pixels_;
    int dpi_;
    QList<PageImage>& pages_;
    QPainter target_;
    double baseline_ = 0.0; // of the last text drawn, in pixels
};

// A paged device whose pages are images. It is a PDF writer only for the paged device's
// interface; its own PDF engine is never started.
class ImageDevice final : public QPdfWriter
{
public:
    // An A4 page of 595 by 842 points at 300 dpi becomes 2479 by 3508 pixels. The engine is built
    // from pixels_, so it must stay declared after it.
    ImageDevice(QSizeF points, int dpi, QList<PageImage>& pages)
        : QPdfWriter(QString()), pixels_(int(std::lround(points.width() / kPointsPerInch * dpi)),
                                         int(std::lround(points.height() / kPointsPerInch * dpi))),
          points_(points), dpi_(dpi), engine_(pixels_, dpi, pages)
    {
        // Keeps the page layout that a painting can ask the device for in step with the images.
        setPageSize(QPageSize(points, QPageSize::Point));
        setPageMargins(QMarginsF(0, 0, 0, 0));
        setResolution(dpi);
    }

    bool newPage() override { return engine_.nextPage(); }

protected:
    QPaintEngine* paintEngine() const override { return &engine_; }

    // Answers for the image instead of the PDF writer, so that painter and fonts measure in its
    // pixels. The millimetres come from the points, not the rounded pixels: 595 points give 210
    // mm.
    int metric(PaintDeviceMetric id) const override
    {
        switch (id) {
        case PdmWidth:
            return pixels_.width();
        case PdmHeight:
            return pixels_.height();
        case PdmWidthMM:
            return int(std::lround(points_.width() / kPointsPerInch * kMmPerInch));
        case PdmHeightMM:
            return int(std::lround(points_.height() / kPointsPerInch * kMmPerInch));
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi_;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return QPdfWriter::metric(id);
    }

private:
    QSize pixels_;
    QSizeF points_;
    int dpi_;
    // Mutable because paintEngine() is const but has to hand out an engine that can be changed.
    mutable ImageEngine engine_;
};

} // namespace

// New pages are added after whatever `pages` already holds.
void paintPageImages(const ReportPrinter::Painting& painting, QSizeF size, int dpi,
                     QList<PageImage>& pages)
{
    ImageDevice device(size, dpi, pages);
    QPainter painter;
    if (!painter.begin(&device))
        throw Error("Cannot paint the pages");
    try {
        painting(painter, device);
    } catch (...) {
        // Ending the painter finishes the page broken off, so it is kept in greyscale like those
        // before it.
        painter.end();
        throw;
    }
    painter.end();
}

} // namespace print
