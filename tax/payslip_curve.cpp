#include "tax/payslip_curve.h"

#include "tax/payslip_text.h"

#include <algorithm>
#include <cstdlib>

namespace tax {

namespace {

constexpr Cents kSample = 1000; // 10 €
constexpr std::int64_t kMostSamples = 20000;
constexpr Cents kLeastCliff = 100; // 1 €

Cents clampedUpper(Cents upper)
{
    return std::clamp<Cents>(upper, 1, kMaxPayslipCents);
}

class Net
{
public:
    Net(const PayslipRules& rules, const PayslipInput& base) : rules_(rules), input_(base) {}
    Payslip slip(Cents ral) const
    {
        PayslipInput in = input_;
        in.ral = ral;
        return computePayslip(rules_, in);
    }
    Cents operator()(Cents ral) const { return slip(ral).netto; }

private:
    const PayslipRules& rules_;
    PayslipInput input_;
};

// What differs between the slips either side of a cliff, in words.
std::string causeOf(const Payslip& a, const Payslip& b, const Locale& locale)
{
    std::vector<std::string> parts;
    const auto eur = [&locale](Cents v) { return euroText(double(v) / 100.0, locale); };
    const auto signedEur = [&](Cents v) { return (v > 0 ? "+" : "") + eur(v); };
    if (a.esonero != b.esonero) {
        const auto points = [&locale](Ppm v) {
            return v > 0 ? pointsText(v, locale) : std::string("nessuno");
        };
        parts.push_back("esonero contributivo da " + points(a.esonero) + " a " + points(b.esonero));
    }
    if (a.fascia != b.fascia) {
        parts.push_back("detrazione per lavoro dipendente " +
                        signedEur(b.detrazioneGiorni - a.detrazioneGiorni));
    }
    if (a.maggiorazione != b.maggiorazione) {
        parts.push_back("maggiorazione della detrazione " +
                        signedEur(b.maggiorazione - a.maggiorazione));
    }
    if ((a.ulteriore == 0) != (b.ulteriore == 0)) {
        parts.push_back("ulteriore detrazione " + signedEur(b.ulteriore - a.ulteriore));
    }
    if (a.trattamento != b.trattamento) {
        parts.push_back("trattamento integrativo " + signedEur(b.trattamento - a.trattamento));
    }
    if (a.sommaSpetta != b.sommaSpetta || a.sommaAliquota != b.sommaAliquota) {
        parts.push_back("somma esente " +
                        (a.sommaSpetta ? percentText(a.sommaAliquota, locale) : std::string("0")) +
                        " → " +
                        (b.sommaSpetta ? percentText(b.sommaAliquota, locale) : std::string("0")) +
                        " (" + signedEur(b.somma - a.somma) + ")");
    }
    const Cents surchargesA = a.regionale.total + a.comunale;
    const Cents surchargesB = b.regionale.total + b.comunale;
    if ((a.netta > 0) != (b.netta > 0) && surchargesA != surchargesB) {
        parts.push_back("addizionali dovute " + signedEur(surchargesB - surchargesA));
    } else if ((a.comunale == 0) != (b.comunale == 0)) {
        parts.push_back("soglia dell'addizionale comunale " + signedEur(b.comunale - a.comunale));
    }
    std::string out;
    for (const std::string& part : parts) {
        out += (out.empty() ? "" : ", ") + part;
    }
    return out;
}

} // namespace

std::vector<PayslipPoint> payslipCurve(const PayslipRules& rules, const PayslipInput& base,
                                       Cents upper, int steps)
{
    upper = clampedUpper(upper);
    steps = std::max(steps, 1);
    const Net net(rules, base);
    std::vector<PayslipPoint> points;
    points.reserve(std::size_t(steps) + 1);
    for (int k = 0; k <= steps; ++k) {
        const Cents ral = timesRatio(upper, k, steps);
        const Cents netto = net(ral);
        const Cents more = std::min(ral + kMarginalStep, kMaxPayslipCents);
        const double marginale =
            more > ral ? 1.0 - double(net(more) - netto) / double(more - ral) : 0.0;
        points.push_back({ral, netto, marginale});
    }
    return points;
}

std::vector<Cliff> payslipCliffs(const PayslipRules& rules, const PayslipInput& base, Cents upper,
                                 const Locale& locale)
{
    upper = clampedUpper(upper);
    const Net net(rules, base);
    const Cents h = std::max(kSample, upper / kMostSamples);
    const std::int64_t n = upper / h; // intervals [k h, (k + 1) h]
    std::vector<Cliff> cliffs;
    if (n < 3) {
        return cliffs;
    }
    std::vector<Cents> value(std::size_t(n) + 1);
    for (std::int64_t k = 0; k <= n; ++k) {
        value[std::size_t(k)] = net(k * h);
    }
    const auto d = [&](std::int64_t k) {
        return value[std::size_t(k + 1)] - value[std::size_t(k)];
    };
    // The neighbours' rise over one interval, and how far interval k leaves it.
    const auto trend = [&](std::int64_t k) {
        if (k == 0) {
            return double(d(1));
        }
        if (k == n - 1) {
            return double(d(n - 2));
        }
        return (double(d(k - 1)) + double(d(k + 1))) / 2.0;
    };
    const auto residual = [&](std::int64_t k) { return double(d(k)) - trend(k); };
    for (std::int64_t k = 0; k < n; ++k) {
        const double r = std::abs(residual(k));
        if (r < double(kLeastCliff) || (k > 0 && std::abs(residual(k - 1)) > r) ||
            (k + 1 < n && std::abs(residual(k + 1)) >= r)) {
            continue;
        }
        // Halve the interval towards the half that leaves the slope more.
        const double slope = trend(k) / double(h);
        Cents lo = k * h;
        Cents hi = lo + h;
        Cents atLo = value[std::size_t(k)];
        Cents atHi = value[std::size_t(k + 1)];
        while (hi - lo > 1) {
            const Cents mid = lo + (hi - lo) / 2;
            const Cents atMid = net(mid);
            const double left = double(atMid - atLo) - slope * double(mid - lo);
            const double right = double(atHi - atMid) - slope * double(hi - mid);
            if (std::abs(left) >= std::abs(right)) {
                hi = mid;
                atHi = atMid;
            } else {
                lo = mid;
                atLo = atMid;
            }
        }
        const Cents salto = atHi - atLo;
        if (std::abs(salto) >= kLeastCliff) {
            cliffs.push_back({hi, salto, causeOf(net.slip(lo), net.slip(hi), locale)});
        }
    }
    return cliffs;
}

std::string cliffText(const Cliff& cliff, const Locale& locale)
{
    std::string text = euroText(double(cliff.ral) / 100.0, locale) + ": " +
                       (cliff.salto > 0 ? "+" : "") + euroText(double(cliff.salto) / 100.0, locale);
    if (!cliff.causa.empty()) {
        text += " (" + cliff.causa + ")";
    }
    return text;
}

std::string payslipCurveText(std::span<const CurveYear> years, Cents upper, const Locale& locale)
{
    upper = clampedUpper(upper);
    std::string out = "RAL";
    for (const CurveYear& year : years) {
        const std::string anno = std::to_string(year.rules->anno);
        out += "\tNetto " + anno + "\tAliquota marginale effettiva " + anno + " (%)";
    }
    out += '\n';
    std::vector<std::vector<PayslipPoint>> columns;
    const int rows = int(upper / kCurveTableStep);
    for (const CurveYear& year : years) {
        columns.push_back(
            payslipCurve(*year.rules, year.base, Cents(rows) * kCurveTableStep, std::max(rows, 1)));
    }
    for (int row = 0; row <= rows; ++row) {
        out += formatText("%.2f", {double(row) * double(kCurveTableStep) / 100.0}, locale);
        for (const auto& column : columns) {
            const PayslipPoint& point = column[std::size_t(row)];
            out += '\t' + formatText("%.2f", {double(point.netto) / 100.0}, locale) + '\t' +
                   formatText("%.2f", {point.marginale * 100.0}, locale);
        }
        out += '\n';
    }
    return out;
}

} // namespace tax
