#pragma once

// What the tax curve shows, apart from how it is painted: the bracket table in use and at most
// one more to compare, the upper income, the calculator's income, and the engine's points over
// 0..upper (for the lines) and at every table step (for the table of values).

#include "tax/curve.h"
#include "tax/engine.h"

#include <QPolygonF>
#include <QString>
#include <optional>
#include <vector>

namespace curve {

struct CurveTable
{
    QString name; // as the legend and the table's headers show it
    tax::BracketTable table;
};

class CurveModel
{
public:
    static constexpr double kDefaultUpper = 100000.0; // euros

    void setPrimary(const CurveTable& table);
    const CurveTable& primary() const { return tables_.front(); }
    void setSecond(std::optional<CurveTable> table);
    const CurveTable* second() const { return tables_.size() > 1 ? &tables_[1] : nullptr; }
    std::size_t tableCount() const { return tables_.size(); }
    const CurveTable& table(std::size_t index) const { return tables_[index]; }

    // The highest upper income the curve takes: the table's last limit when above 0.
    double maxUpper() const;
    // Clamped to 0.01..maxUpper().
    void setUpper(double upper);
    double upper() const { return upper_; }

    void setMarked(std::optional<double> income) { marked_ = income; }
    std::optional<double> marked() const { return marked_; }

    // The lines through `steps` equal steps (one per device pixel at least), computed again only
    // when something changed. An engine error leaves no points and its message in error().
    void sample(int steps);
    const std::vector<tax::CurvePoint>& points(std::size_t table) const { return points_[table]; }
    int sampledSteps() const { return steps_; }
    // The average rate's line through the sampled points: (income, percent) from 0 to upper, the
    // engine's values as the table and the readout show them, 0 % at 0 included. In the first
    // cents the rounding to the cent makes them wiggle about the first rate; they stay as they are.
    QPolygonF averageLine(std::size_t table) const;

    // Every table step from 0 to upper; the second table's points beside the first's.
    const std::vector<tax::CurveRow>& rows();

    // The points of both tables at one income, computed afresh; empty on an engine error.
    std::vector<tax::CurvePoint> at(double income) const;

    const QString& error() const { return error_; }

private:
    void changed();

    std::vector<CurveTable> tables_{
        CurveTable{QStringLiteral("IRPEF 2024"), tax::bracketTable(tax::ModuleState{})}};
    double upper_ = kDefaultUpper;
    std::optional<double> marked_;

    int steps_ = 0; // 0: the lines need sampling
    std::vector<tax::CurvePoint> points_[2];
    bool rowsValid_ = false;
    std::vector<tax::CurvePoint> rowPoints_[2];
    std::vector<tax::CurveRow> rows_;
    QString error_;
};

} // namespace curve
