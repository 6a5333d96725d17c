#include "tax/slices.h"

#include <algorithm>

namespace tax {

namespace {

// The arithmetic of the pages' walk: doubles of euros, each sum and difference taken to the
// cent (exact below kExactEuros, the doubles themselves beyond).
struct Euros
{
    using Amount = double;
    const BracketTable& table;

    Amount limit(std::size_t i) const { return roundToCent(table.limits[i]); }
    Amount tax(std::size_t i, Amount part) const { return centTax(part, table.rates[i]); }
    static Amount plus(Amount a, Amount b) { return roundToCent(checked(a + b)); }
    static Amount minus(Amount a, Amount b) { return roundToCent(checked(a - b)); }
};

// The pay slip's: whole cents and millionth rates, exact, allocating nothing.
struct WholeCents
{
    using Amount = Cents;
    const CentTable& table;

    Amount limit(std::size_t i) const { return table.limits[i]; }
    Amount tax(std::size_t i, Amount part) const { return timesRate(part, table.rates[i]); }
    static Amount plus(Amount a, Amount b) { return a + b; }
    static Amount minus(Amount a, Amount b) { return a - b; }
};

template <typename Amount> struct Walked
{
    Amount tax{};            // the slices' taxes added
    Amount rest{};           // what remains above the last bracket walked
    std::size_t reached = 0; // the brackets walked
};

// The walk itself, once for both arithmetics: while a bracket is left and something remains,
// bracket i takes the smaller of its width and what remains, taxed at its rate. slice(i, from,
// to, part, tax) receives each slice as it is cut.
template <typename Arithmetic, typename OnSlice>
Walked<typename Arithmetic::Amount> walk(const Arithmetic& a, std::size_t count,
                                         typename Arithmetic::Amount income, OnSlice&& slice)
{
    using Amount = typename Arithmetic::Amount;
    Amount tax{};
    Amount rest = income;
    Amount from{};
    std::size_t i = 0;
    for (; i < count && rest > Amount{}; ++i) {
        const Amount to = a.limit(i);
        const Amount width = a.minus(to, from);
        const Amount part = width > rest ? rest : width;
        const Amount sliceTax = a.tax(i, part);
        slice(i, from, to, part, sliceTax);
        tax = a.plus(tax, sliceTax);
        rest = a.minus(rest, part);
        from = to;
    }
    return {tax, rest, i};
}

} // namespace

SliceWalk walkSlices(const BracketTable& table, double taxable)
{
    SliceWalk out;
    const std::size_t count = std::min(table.limits.size(), table.rates.size());
    const Walked<double> walked =
        walk(Euros{table}, count, roundToCent(taxable > 0.0 ? taxable : 0.0),
             [&](std::size_t i, double from, double, double amount, double tax) {
                 out.slices.push_back({from, amount, table.rates[i], tax});
             });
    out.tax = walked.tax;
    // Only once every bracket is walked can anything remain.
    out.untaxed = walked.rest > 0.0 ? walked.rest : 0.0;
    out.untaxedFrom = count > 0 ? roundToCent(table.limits[count - 1]) : 0.0;
    return out;
}

CentSlices walkCents(const CentTable& table, Cents income)
{
    CentSlices out;
    const std::size_t count = std::min({table.limits.size(), table.rates.size(), kMaxBrackets});
    const Walked<Cents> walked =
        walk(WholeCents{table}, count, income,
             [&](std::size_t i, Cents from, Cents to, Cents part, Cents tax) {
                 out.slice[i] = {from, to, part, table.rates[i], tax};
             });
    out.count = walked.reached;
    out.total = walked.tax;
    return out;
}

} // namespace tax
