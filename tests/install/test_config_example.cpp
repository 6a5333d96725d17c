// The example config.ini installed beside the program: whatever the user's decimal separator,
// every value must load as written and give the built-in table.

#include "tax/config.h"
#include "tax/engine.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

struct LocaleCase
{
    const char* name;
    tax::Locale locale;
    friend void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }
};

class ConfigExample : public ::testing::TestWithParam<LocaleCase>
{
};

TEST_P(ConfigExample, LoadsTheBuiltInTable)
{
    // An entry the file fails to set keeps -1, so a value that does not parse shows.
    tax::ModuleState state;
    state.LimitiScaglioni() = {-1.0, -1.0, -1.0};
    state.Aliquote() = {-1.0, -1.0, -1.0};

    const tax::ConfigResult result =
        tax::CaricaConfigurazione(state, VELDRANO_DATA_DIR, GetParam().locale);

    ASSERT_EQ(result.outcome, tax::ConfigOutcome::Read) << result.message;
    const tax::ModuleState builtIn;
    EXPECT_EQ(state.LimitiScaglioni(), builtIn.LimitiScaglioni());
    // Exact: the rates must be the doubles nearest to 0.23, 0.35 and 0.43.
    EXPECT_EQ(state.Aliquote(), builtIn.Aliquote());
}

INSTANTIATE_TEST_SUITE_P(Locales, ConfigExample,
                         ::testing::Values(LocaleCase{"italian", tax::kItalian},
                                           LocaleCase{"point_decimal", tax::kPointDecimal},
                                           LocaleCase{"comma_and_narrow_space", {",", "\u202f"}},
                                           LocaleCase{"point_and_apostrophe", {".", "'"}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
