// Built with the fallbacks of tax/compat.h forced: each one against the standard part it stands
// in for, on the edges of the double range and on many random doubles, also under a C locale
// whose decimal point is a comma (which the C library's conversions would follow).

#include "tax/compat.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

static_assert(VELDRANO_TAX_USES_FALLBACKS, "this suite tests the fallbacks");

namespace {

double fromBits(std::uint64_t bits)
{
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Finite doubles: the edges, values whose expansion or rounding is hard, then random bits.
std::vector<double> doubles()
{
    constexpr auto lim = std::numeric_limits<double>{};
    std::vector<double> v = {0.0,
                             -0.0,
                             lim.denorm_min(),
                             lim.min(),
                             lim.max(),
                             -lim.max(),
                             lim.epsilon(),
                             0.1,
                             1.0 / 3,
                             0.5,
                             1.5,
                             2.5,
                             1e17,
                             123456789012345678.0,
                             9007199254740993.0,
                             1e22,
                             1e23,
                             5e-324,
                             7140.0,
                             0.035};
    std::mt19937_64 random(20260101);
    while (v.size() < 4000) {
        const double d = fromBits(random());
        if (std::isfinite(d)) {
            v.push_back(d);
        }
    }
    return v;
}

std::string text(char* first, std::to_chars_result r)
{
    return r.ec == std::errc{} ? std::string(first, r.ptr) : "error";
}

// The C locale's numbers with a comma, for the test's duration; none when not installed.
class CommaCLocale
{
public:
    CommaCLocale() : previous_(std::setlocale(LC_NUMERIC, nullptr))
    {
        for (const char* name : {"it_IT.UTF-8", "it_IT.utf8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr) {
                active_ = true;
                return;
            }
        }
    }
    ~CommaCLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
    CommaCLocale(const CommaCLocale&) = delete;
    CommaCLocale& operator=(const CommaCLocale&) = delete;
    bool active() const { return active_ && *std::localeconv()->decimal_point == ','; }

private:
    std::string previous_;
    bool active_ = false;
};

void expectSameDigits(const std::vector<double>& values)
{
    static char ours[1000];
    static char std_[1000];
    for (const double d : values) {
        for (const int precision : {0, 1, 14, 16, 780}) {
            const auto a = tax::compat::toScientific(ours, ours + sizeof ours, d, precision);
            const auto b = std::to_chars(std_, std_ + sizeof std_, d, std::chars_format::scientific,
                                         precision);
            ASSERT_EQ(text(ours, a), text(std_, b)) << d << " precision " << precision;
        }
        const auto a = tax::compat::toFixedInteger(ours, ours + sizeof ours, d);
        const auto b = std::to_chars(std_, std_ + sizeof std_, d, std::chars_format::fixed, 0);
        ASSERT_EQ(text(ours, a), text(std_, b)) << d;
    }
}

void expectSameValue(const std::string& s)
{
    const double sentinel = -12345.0;
    double ours = sentinel;
    double std_ = sentinel;
    const auto a = tax::compat::fromChars(s.data(), s.data() + s.size(), ours);
    const auto b = std::from_chars(s.data(), s.data() + s.size(), std_);
    EXPECT_EQ(a.ec, b.ec) << s;
    EXPECT_EQ(a.ptr - s.data(), b.ptr - s.data()) << s;
    // Same bits: -0.0 and 0.0 differ, and an error leaves the sentinel.
    EXPECT_EQ(std::signbit(ours), std::signbit(std_)) << s;
    EXPECT_EQ(ours, std_) << s;
}

std::vector<std::string> numberTexts()
{
    std::vector<std::string> t = {"0", "-0", "1.5", "5.", "-1.5e-3", "1e5", "1e+5", "1e-5",
                                  // out of range both ways, and the rounding at each end
                                  "1e400", "-1e400", "1e-400", "0e999999", "0.000e-999999",
                                  "4.9e-324", "2.4703282292062328e-324", "2.4703282292062327e-324",
                                  "1.7976931348623158e308", "1.7976931348623159e308",
                                  "1e99999999999999999999",
                                  // where the number ends
                                  "123abc", "1e", "1e-", "1e+", "1.5.5", "1,5"};
    t.push_back(std::string(800, '9') + ".5");
    t.push_back("0." + std::string(400, '0') + "1e300");
    std::mt19937_64 random(7140);
    char buf[64];
    for (int i = 0; i < 2000; ++i) {
        const double d = fromBits(random());
        if (std::isfinite(d)) {
            auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific, 16);
            t.emplace_back(buf, r.ptr);
            r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific, 7);
            t.emplace_back(buf, r.ptr);
        }
    }
    return t;
}

TEST(Fallbacks, BitsOf)
{
    for (const double d : doubles()) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        ASSERT_EQ(tax::compat::bitsOf(d), bits) << d;
    }
}

TEST(Fallbacks, DigitsAsToChars)
{
    expectSameDigits(doubles());
}

TEST(Fallbacks, DigitsAsToCharsUnderCommaCLocale)
{
    const CommaCLocale comma;
    if (!comma.active()) {
        GTEST_SKIP() << "no installed locale with a decimal comma";
    }
    expectSameDigits(doubles());
}

TEST(Fallbacks, TooSmallBufferAsToChars)
{
    char buf[8];
    const auto r = tax::compat::toScientific(buf, buf + sizeof buf, 1.0 / 3, 16);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, buf + sizeof buf);
}

TEST(Fallbacks, ValuesAsFromChars)
{
    for (const auto& s : numberTexts()) {
        expectSameValue(s);
    }
}

TEST(Fallbacks, ValuesAsFromCharsUnderCommaCLocale)
{
    const CommaCLocale comma;
    if (!comma.active()) {
        GTEST_SKIP() << "no installed locale with a decimal comma";
    }
    for (const auto& s : numberTexts()) {
        expectSameValue(s);
    }
}

TEST(Fallbacks, NoNumberIsInvalidArgument)
{
    for (const std::string s : {"", "-", "e5", ".5", "-.5"}) {
        double v = 1.0;
        const auto r = tax::compat::fromChars(s.data(), s.data() + s.size(), v);
        EXPECT_EQ(r.ec, std::errc::invalid_argument) << s;
        EXPECT_EQ(r.ptr, s.data()) << s;
        EXPECT_EQ(v, 1.0) << s;
    }
}

} // namespace
