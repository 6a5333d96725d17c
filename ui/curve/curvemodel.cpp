/*
 * Holds one or two bracket tables and an upper income, and computes the points of their lines and
 * table rows on demand. Setters that alter the tables or the upper income call changed(), which
 * only marks both results stale; sample() and rows() each rebuild their own on the next call.
 * tables_ is never empty, so front() is always valid. Engine errors are caught here and end as
 * empty results, with their text in error_ except from at().
 */
#include "ui/curve/curvemodel.h"

#include <algorithm>

namespace curve {

void CurveModel::changed()
{
    steps_ = 0;
    rowsValid_ = false;
}

void CurveModel::setPrimary(const CurveTable& table)
{
    if (table.name == tables_.front().name && table.table == tables_.front().table)
        return;
    tables_.front() = table;
    // The new table may have a lower last limit, so the upper income is clamped again; changed()
    // still follows because setUpper() skips it when the value stays.
    setUpper(upper_);
    changed();
}

void CurveModel::setSecond(std::optional<CurveTable> table)
{
    tables_.resize(1);
    if (table)
        tables_.push_back(std::move(*table));
    changed();
}

double CurveModel::maxUpper() const
{
    const std::vector<double>& limits = primary().table.limits;
    const double limit = limits.empty() ? 0.0 : limits.back();
    return limit > 0.01 ? std::min(limit, tax::kMaxCurveIncome) : tax::kMaxCurveIncome;
}

void CurveModel::setUpper(double upper)
{
    const double clamped = std::clamp(upper, 0.01, maxUpper());
    if (clamped != upper_) {
        upper_ = clamped;
        changed();
    }
}

void CurveModel::sample(int steps)
{
    steps = std::max(steps, 1);
    if (steps == steps_)
        return;
    // Kept even when the engine fails below, so the same step count is not tried again.
    steps_ = steps;
    std::vector<const tax::BracketTable*> tables;
    for (const CurveTable& t : tables_)
        tables.push_back(&t.table);
    const std::vector<double> incomes = tax::curveIncomes(upper_, steps, tables);
    error_.clear();
    try {
        for (std::size_t t = 0; t < 2; ++t) {
            points_[t].clear();
            if (t >= tables_.size())
                continue;
            points_[t].reserve(incomes.size());
            for (double income : incomes)
                points_[t].push_back(tax::curvePoint(tables_[t].table, income));
        }
    } catch (const tax::Error& e) {
        points_[0].clear();
        points_[1].clear();
        error_ = QString::fromUtf8(e.what());
    }
}

QPolygonF CurveModel::averageLine(std::size_t table) const
{
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(points_[table].size()));
    for (const tax::CurvePoint& point : points_[table])
        line << QPointF(point.income, point.averageRate * 100.0);
    return line;
}

const std::vector<tax::CurveRow>& CurveModel::rows()
{
    if (rowsValid_)
        return rows_;
    // Set before the work, so after an engine error the empty rows are returned without another
    // try until changed().
    rowsValid_ = true;
    rows_.clear();
    const std::vector<double> incomes = tax::tableIncomes(upper_);
    try {
        for (std::size_t t = 0; t < 2; ++t) {
            rowPoints_[t].clear();
            if (t < tables_.size()) {
                for (double income : incomes)
                    rowPoints_[t].push_back(tax::curvePoint(tables_[t].table, income));
            }
        }
    } catch (const tax::Error& e) {
        error_ = QString::fromUtf8(e.what());
        return rows_;
    }
    rows_.reserve(incomes.size());
    // The second entry points into rowPoints_[1], so rows_ must be rebuilt whenever that vector
    // is.
    for (std::size_t i = 0; i < incomes.size(); ++i)
        rows_.push_back({rowPoints_[0][i], tables_.size() > 1 ? &rowPoints_[1][i] : nullptr});
    return rows_;
}

std::vector<tax::CurvePoint> CurveModel::at(double income) const
{
    std::vector<tax::CurvePoint> result;
    try {
        for (const CurveTable& t : tables_)
            result.push_back(tax::curvePoint(t.table, income));
    } catch (const tax::Error&) {
        result.clear();
    }
    return result;
}

} // namespace curve
