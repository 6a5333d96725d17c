#pragma once

// The tax curve widget: paints its CurveModel with at least one point per device pixel, and
// keeps a readout income that follows the mouse, or the Left and Right keys by 1.000 € (Home
// and End: 0 and the upper income) once it has the focus.

#include "ui/curve/curvemodel.h"
#include "ui/curve/curvepainter.h"

#include <QWidget>
#include <optional>

namespace curve {

class CurvePlot : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kKeyStep = 1000.0; // euros

    explicit CurvePlot(QWidget* parent = nullptr);

    CurveModel& model() { return model_; }
    const CurveModel& model() const { return model_; }
    // After a change to the model: repaints (the lines are sampled again at the paint) and
    // tells the readout.
    void modelChanged();

    std::optional<double> readout() const { return readout_; }
    // Within 0..upper; emits readoutChanged when it moves.
    void setReadout(std::optional<double> income);
    // Where the last paint put the plot.
    const CurveFrame& frame() const { return frame_; }

    // The window's zoom, 1 to 3: texts, lines and margins are drawn that many times larger.
    void setZoom(double zoom);
    double zoom() const { return zoom_; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void readoutChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void follow(double x);

    CurveModel model_;
    CurveFrame frame_;
    std::optional<double> readout_;
    double zoom_ = 1.0;
};

} // namespace curve
