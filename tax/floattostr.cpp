/*
 * Writes a double with at most 15 significant digits, in plain or exponent notation, using the
 * locale's decimal separator. The value is expanded to its exact decimal digits, cut to 15,
 * rounded by hand and stripped of trailing zeros; the exponent then selects the layout.
 */
#include "tax/compat.h"
#include "tax/numbers.h"

#include <charconv>
#include <cmath>

namespace tax {

namespace {

constexpr int kSignificant = 15;
// A double's exact decimal expansion has at most 767 significant digits.
constexpr int kExactPrecision = 780;

} // namespace

std::string floatToStr(double v, const Locale& locale)
{
    checked(v);
    // Negative zero also compares equal, so it gets no minus sign.
    if (v == 0.0) {
        return "0";
    }
    char buf[kExactPrecision + 16];
    const auto res = compat::toScientific(buf, buf + sizeof buf, std::fabs(v), kExactPrecision);
    // buf: d.ddd...e[+-]xx, the digits exact.
    char digits[kSignificant + 1];
    digits[0] = buf[0];
    // buf[1] is the decimal point, hence the shift by one; the 16th digit is therefore at buf[16].
    for (int i = 1; i < kSignificant; ++i) {
        digits[i] = buf[i + 1];
    }
    const char* expText = buf + kExactPrecision + 2; // the 'e'
    int exponent = 0;
    const char* expStart = expText + 1;
    // std::from_chars accepts a minus sign but not a plus.
    if (*expStart == '+') {
        ++expStart;
    }
    std::from_chars(expStart, res.ptr, exponent);

    // A 16th digit of 5 or more rounds up, on the exact expansion.
    if (buf[kSignificant + 1] >= '5') {
        // Carries through trailing nines. For 999999999999999.875 all 15 digits turn to 0, the
        // first becomes 1 and the exponent goes from 14 to 15, giving 1E15.
        int i = kSignificant - 1;
        while (i >= 0 && digits[i] == '9') {
            digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++digits[i];
        } else {
            digits[0] = '1';
            ++exponent;
        }
    }
    int count = kSignificant;
    while (count > 1 && digits[count - 1] == '0') {
        --count;
    }

    std::string out;
    if (v < 0) {
        out += '-';
    }
    const int e = exponent + 1; // digits before the point in 0.d1d2... x 10^e
    // With a comma as separator, 0.0001234 has e = -3 and stays 0,0001234, while 0.00001234 has e
    // = -4 and becomes 1,234E-5.
    if (e > kSignificant || e < -3) {
        out += digits[0];
        if (count > 1) {
            out += locale.decimal;
            out.append(digits + 1, static_cast<std::size_t>(count - 1));
        }
        out += 'E';
        char tmp[8];
        const auto r = std::to_chars(tmp, tmp + sizeof tmp, e - 1);
        out.append(tmp, r.ptr);
    } else if (e <= 0) {
        out += '0';
        out += locale.decimal;
        out.append(static_cast<std::size_t>(-e), '0');
        out.append(digits, static_cast<std::size_t>(count));
    } else {
        for (int i = 0; i < e; ++i) {
            // Restores zeros stripped above: 1200 has the digits 12 and e = 4, so two are added.
            out += i < count ? digits[i] : '0';
        }
        if (count > e) {
            out += locale.decimal;
            out.append(digits + e, static_cast<std::size_t>(count - e));
        }
    }
    return out;
}

} // namespace tax
