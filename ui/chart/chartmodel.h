#pragma once

// What the tax chart shows, apart from how it is painted: a title and a list of bar series,
// each with its points (value, label, colour).

#include <QColor>
#include <QString>
#include <memory>
#include <vector>

namespace chart {

struct BarPoint
{
    double value = 0.0;
    QString label;
    QColor color;
};

class BarSeries
{
public:
    void setTitle(const QString& title) { title_ = title; }
    const QString& title() const { return title_; }
    void addPoint(double value, const QString& label, const QColor& color);
    const std::vector<BarPoint>& points() const { return points_; }

private:
    QString title_;
    std::vector<BarPoint> points_;
};

class ChartModel
{
public:
    void setTitle(const QString& title) { title_ = title; }
    const QString& title() const { return title_; }
    void clearSeries();        // drops every series and frees it at once
    BarSeries& addBarSeries(); // appends a new, empty series
    const std::vector<std::unique_ptr<BarSeries>>& series() const { return series_; }

private:
    QString title_;
    std::vector<std::unique_ptr<BarSeries>> series_;
};

} // namespace chart
