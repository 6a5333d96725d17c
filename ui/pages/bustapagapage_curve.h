#pragma once

// The pay slip page's curve: the net pay (left axis, euros) and the effective marginal rate
// (right axis, percent, -25 to 100: a cliff's spike leaves the plot) against the RAL from 0 to
// an upper RAL, one step per device pixel; the year shown in solid lines, a second year dashed
// in colours of its own; the first year's cliffs as numbered vertical lines, the second's as
// marks under the plot, and the RAL typed as an orange line. Drawn at 100 % on a painter scaled
// by the window's zoom. The points are sampled again at the paint after a change or a resize;
// the cliffs once per change.

#include "tax/payslip_curve.h"

#include <QWidget>
#include <optional>
#include <vector>

namespace ui {

struct CurveSeries
{
    QString name; // "2026"
    tax::PayslipRules rules;
    std::optional<tax::RegionRules> region;
    tax::PayslipInput base; // its region pointer is the series' own
};

class BustaPagaCurve : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kTitle =
        QStringLiteral("NETTO E ALIQUOTA MARGINALE EFFETTIVA CONTRO LA RAL");

    explicit BustaPagaCurve(QWidget* parent = nullptr);

    // One or two years; the first is the page's.
    void setSeries(std::vector<CurveSeries> series);
    std::size_t seriesCount() const { return series_.size(); }
    const CurveSeries& series(std::size_t index) const { return series_[index]; }
    void setUpper(tax::Cents upper);
    tax::Cents upper() const { return upper_; }
    void setMarked(std::optional<tax::Cents> ral);

    // Computed at the first call after a change.
    const std::vector<tax::Cliff>& cliffs(std::size_t series);
    // The points of the last paint (steps: device pixels across the plot).
    const std::vector<tax::PayslipPoint>& points(std::size_t series) const
    {
        return points_[series];
    }
    int sampledSteps() const { return steps_; }
    // Where the last paint put the plot, in logical pixels of the widget.
    QRectF plotArea() const { return plot_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void changed();
    void sample(int steps);

    std::vector<CurveSeries> series_;
    tax::Cents upper_ = 6000000; // 60.000 €
    std::optional<tax::Cents> marked_;
    int steps_ = 0; // 0: to sample
    std::vector<tax::PayslipPoint> points_[2];
    bool cliffsValid_[2] = {false, false};
    std::vector<tax::Cliff> cliffs_[2];
    QRectF plot_;
};

} // namespace ui
