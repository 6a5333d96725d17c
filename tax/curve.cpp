#include "tax/curve.h"

#include "tax/brackets.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tax {

CurvePoint curvePoint(const BracketTable& table, double income)
{
    CurvePoint point;
    point.income = income;
    // Nothing ticked: no deductions, so the whole income enters the walk, raised to 0.
    double RedditoRimanente = income > 0.0 ? income : 0.0;
    std::array<double, kMaxBrackets> taxes{};
    const std::span<double> Tasse(
        taxes.data(), std::min({table.limits.size(), table.rates.size(), taxes.size()}));
    std::size_t last = 0;
    bool walked = false;
    point.grossTax = walkBrackets(
        std::span(table.limits).first(Tasse.size()), std::span(table.rates).first(Tasse.size()),
        RedditoRimanente, Tasse,
        [&](std::size_t i) {
            last = i;
            walked = true;
        },
        [](std::size_t) {});
    point.averageRate = income > 0.0 ? checked(point.grossTax / income) : 0.0;
    if (!walked) {
        point.marginalRate = Tasse.empty() ? 0.0 : table.rates[0];
    } else if (RedditoRimanente > 0.0) {
        point.marginalRate = 0.0; // beyond the last limit nothing is taxed
    } else {
        point.marginalRate = table.rates[last];
    }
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

std::string readoutText(const CurveRow& row, std::string_view secondName, const Locale& locale)
{
    std::string out = formatText("Reddito €%n: imposta lorda €%n",
                                 {row.point.income, row.point.grossTax}, locale);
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
    std::string out = "Reddito (€)\tImposta lorda (€)\tAliquota media (%)\tAliquota marginale (%)";
    if (compared) {
        appendFormat(out, "\tImposta lorda %s (€)\tDifferenza (€)", {secondName}, locale);
    }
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
        out += '\n';
    }
    return out;
}

} // namespace tax
