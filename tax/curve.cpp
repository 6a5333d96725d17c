#include "tax/curve.h"

#include "tax/brackets.h"
#include "tax/slices.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tax {

CurvePoint curvePoint(const BracketTable& table, double income)
{
    CurvePoint point;
    point.income = income;
    // Nothing ticked: no deductions, so the whole income enters the walk, raised to 0.
    const SliceWalk walk = walkSlices(table, income);
    point.grossTax = walk.tax;

    double RedditoRimanente = income > 0.0 ? income : 0.0;
    std::array<double, kMaxBrackets> taxes{};
    const std::span<double> Tasse(
        taxes.data(), std::min({table.limits.size(), table.rates.size(), taxes.size()}));
    point.wholeEuroTax = walkBrackets(
        std::span(table.limits).first(Tasse.size()), std::span(table.rates).first(Tasse.size()),
        RedditoRimanente, Tasse, [](std::size_t) {}, [](std::size_t) {});

    point.averageRate = income > 0.0 ? checked(point.grossTax / income) : 0.0;
    if (walk.slices.empty())
        point.marginalRate = table.rates.empty() ? 0.0 : table.rates[0];
    else if (walk.untaxed > 0.0)
        point.marginalRate = 0.0; // beyond the last limit nothing is taxed
    else
        point.marginalRate = walk.slices.back().rate;
    return point;
}

std::vector<double> curveIncomes(double upper, int steps,
                                 std::span<const BracketTable* const> tables)
{
    const double cents = std::round(std::clamp(upper, 0.01, kMaxCurveIncome) * 100.0);
    steps = std::max(steps, 1);
    std::vector<double> incomes;
    incomes.reserve(static_cast<std::size_t>(steps) + 1 + kMaxBrackets * tables.size());
    for (int k = 0; k <= steps; ++k) {
        incomes.push_back(std::round(cents * k / steps) / 100.0);
    }
    const double top = incomes.back();
    for (const BracketTable* table : tables) {
        for (double limit : table->limits) {
            if (limit > 0.0 && limit < top) {
                incomes.push_back(limit);
            }
        }
    }
    std::sort(incomes.begin(), incomes.end());
    incomes.erase(std::unique(incomes.begin(), incomes.end()), incomes.end());
    return incomes;
}

double tableStep(double upper)
{
    double step = 5000.0;
    while (upper / step > 2000.0) {
        step *= 10.0;
    }
    return step;
}

std::vector<double> tableIncomes(double upper)
{
    upper = std::clamp(upper, 0.0, kMaxCurveIncome);
    const double step = tableStep(upper);
    const auto count = static_cast<std::size_t>(std::floor(upper / step)) + 1;
    std::vector<double> incomes(count);
    for (std::size_t i = 0; i < count; ++i) {
        incomes[i] = step * static_cast<double>(i);
    }
    return incomes;
}

std::string rateText(double fraction, const Locale& locale)
{
    return formatText("%.2f %%", {checked(fraction * 100.0)}, locale);
}

namespace {

void appendRates(std::string& out, const CurvePoint& point, const Locale& locale)
{
    out += ", aliquota media ";
    out += rateText(point.averageRate, locale);
    out += ", aliquota marginale ";
    out += rateText(point.marginalRate, locale);
}

} // namespace

bool wholeEuroDiffers(std::span<const CurveRow> rows)
{
    return std::any_of(rows.begin(), rows.end(), [](const CurveRow& row) {
        return row.point.wholeEuroTax != row.point.grossTax;
    });
}

std::string readoutText(const CurveRow& row, std::string_view secondName, const Locale& locale)
{
    std::string out = formatText("Reddito €%n: imposta lorda €%n",
                                 {row.point.income, row.point.grossTax}, locale);
    if (wholeEuroDiffers({&row, 1}))
        appendFormat(out, " (sul calcolatore, con ogni scaglione arrotondato all'euro: €%n)",
                     {row.point.wholeEuroTax}, locale);
    appendRates(out, row.point, locale);
    if (row.second != nullptr) {
        appendFormat(out, "\n%s: imposta lorda €%n", {secondName, row.second->grossTax}, locale);
        appendRates(out, *row.second, locale);
        appendFormat(out, "; differenza €%n", {checked(row.second->grossTax - row.point.grossTax)},
                     locale);
    }
    return out;
}

std::string tableText(std::span<const CurveRow> rows, std::string_view secondName,
                      const Locale& locale)
{
    const bool compared = !rows.empty() && rows.front().second != nullptr;
    const bool wholeEuro = wholeEuroDiffers(rows);
    std::string out = "Reddito (€)\tImposta lorda (€)\tAliquota media (%)\tAliquota marginale (%)";
    if (compared) {
        appendFormat(out, "\tImposta lorda %s (€)\tDifferenza (€)", {secondName}, locale);
    }
    if (wholeEuro)
        out += "\tImposta lorda del calcolatore, ogni scaglione all'euro (€)";
    out += '\n';
    for (const CurveRow& row : rows) {
        const CurvePoint& p = row.point;
        appendFormat(
            out, "%.2f\t%.2f\t%.2f\t%.2f",
            {p.income, p.grossTax, checked(p.averageRate * 100.0), checked(p.marginalRate * 100.0)},
            locale);
        if (row.second != nullptr) {
            appendFormat(out, "\t%.2f\t%.2f",
                         {row.second->grossTax, checked(row.second->grossTax - p.grossTax)},
                         locale);
        }
        if (wholeEuro)
            appendFormat(out, "\t%.2f", {p.wholeEuroTax}, locale);
        out += '\n';
    }
    return out;
}

} // namespace tax
