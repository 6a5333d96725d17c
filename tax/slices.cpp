#include "tax/slices.h"

#include "tax/cents.h"

#include <algorithm>

namespace tax {

SliceWalk walkSlices(const BracketTable& table, double taxable)
{
    SliceWalk walk;
    const std::size_t count = std::min(table.limits.size(), table.rates.size());
    double remaining = roundToCent(taxable > 0.0 ? taxable : 0.0);
    double from = 0.0;
    for (std::size_t i = 0; i < count && remaining > 0.0; ++i) {
        const double limit = roundToCent(table.limits[i]);
        const double width = roundToCent(checked(limit - from));
        const double amount = width > remaining ? remaining : width;
        const double tax = centTax(amount, table.rates[i]);
        walk.slices.push_back({from, amount, table.rates[i], tax});
        walk.tax = roundToCent(checked(walk.tax + tax));
        remaining = roundToCent(checked(remaining - amount));
        from = limit;
    }
    // Only once every bracket is walked can anything remain.
    walk.untaxed = remaining > 0.0 ? remaining : 0.0;
    walk.untaxedFrom = count > 0 ? roundToCent(table.limits[count - 1]) : 0.0;
    return walk;
}

} // namespace tax
