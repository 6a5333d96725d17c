#pragma once

// The taxable income as one horizontal bar cut into its slices: each slice as wide as its share
// of the income, in its bracket's colour (chart::bracketColour), labelled with its rate (and its
// amount where it fits).

#include "tax/steps.h"

#include <QWidget>
#include <vector>

namespace ui {

class SliceBar : public QWidget
{
    Q_OBJECT
public:
    explicit SliceBar(QWidget* parent = nullptr);

    // The slices to draw, in bracket order; texts in the regional settings.
    void setSlices(const std::vector<tax::Slice>& slices);
    const std::vector<tax::Slice>& slices() const { return slices_; }

    // Where slice i lies along the bar, in logical pixels: [left, right).
    std::pair<double, double> span(std::size_t i) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<tax::Slice> slices_;
    double total_ = 0.0;
};

} // namespace ui
