#include "tax/exercises.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

namespace {

using tax::ExerciseChoices;
using tax::Ticks;

TEST(SheetRandom, FollowsTheGeneratorsDefinition)
{
    // SplitMix64's published first outputs for the seed 0: a change of constant or shift shows.
    tax::SheetRandom random(0);
    EXPECT_EQ(random.next(), 0xe220a8397b1dcdafULL);
    EXPECT_EQ(random.next(), 0x6e789e6aa1b965f4ULL);
    EXPECT_EQ(random.next(), 0x06c45d188009454fULL);
}

TEST(SheetRandom, BelowStaysInRangeAndReachesBothEnds)
{
    for (std::uint64_t n : {1ULL, 2ULL, 3ULL, 7ULL, 141ULL}) {
        tax::SheetRandom random(n);
        std::set<std::uint64_t> seen;
        for (int i = 0; i < 2000; ++i) {
            const std::uint64_t v = random.below(n);
            ASSERT_LT(v, n);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), n) << n;
    }
}

ExerciseChoices choices(Ticks ticks = Ticks::None)
{
    ExerciseChoices c;
    c.count = 20;
    c.from = 10000.0;
    c.to = 80000.0;
    c.step = 500.0;
    c.ticks = ticks;
    const char* detr[] = {"1000", "500", "300", "200", "0", "1000", "0"};
    for (std::size_t i = 0; i < c.detrazioni.size(); ++i)
        c.detrazioni[i].text = detr[i];
    c.deduzioni[0].text = "1000";
    c.deduzioni[1].text = "0";
    return c;
}

TEST(DrawExercises, SameNumberAndChoicesSameSheetOnEverySystem)
{
    // Held as figures, not only as a second draw: the Windows build runs this under Wine, so a
    // standard library or compiler that drew differently fails here.
    const auto sheet = tax::drawExercises(48213, choices());
    std::vector<double> incomes;
    for (const auto& e : sheet)
        incomes.push_back(e.income);
    const auto again = tax::drawExercises(48213, choices());
    for (std::size_t i = 0; i < sheet.size(); ++i)
        EXPECT_EQ(again[i].income, sheet[i].income);
    const std::vector<double> expected = {13500, 70500, 31500, 27500, 77500, 63000, 79500,
                                          38000, 22000, 15000, 66500, 18000, 75500, 60500,
                                          76500, 50000, 64500, 10500, 16500, 73500};
    EXPECT_EQ(incomes, expected);
    EXPECT_NE(tax::drawExercises(48214, choices())[0].income, sheet[0].income);
}

TEST(DrawExercises, IncomesOnTheGridDistinctWhileTheRangeHoldsEnough)
{
    struct Case
    {
        double from, to, step;
        int count;
        bool distinct;
    };
    for (const Case& k : {Case{10000, 80000, 500, 20, true}, Case{0, 950, 50, 20, true},
                          Case{1000, 1000, 1, 5, false}, Case{0.5, 2.5, 0.25, 9, true},
                          Case{100, 400, 100, 7, false}}) {
        ExerciseChoices c = choices();
        c.from = k.from;
        c.to = k.to;
        c.step = k.step;
        c.count = k.count;
        const auto sheet = tax::drawExercises(7, c);
        ASSERT_EQ(sheet.size(), std::size_t(k.count));
        std::set<double> incomes;
        for (const auto& e : sheet) {
            EXPECT_GE(e.income, k.from);
            EXPECT_LE(e.income, k.to);
            const double steps = (e.income - k.from) / k.step;
            EXPECT_NEAR(steps, std::round(steps), 1e-9) << e.income;
            incomes.insert(e.income);
        }
        if (k.distinct) {
            EXPECT_EQ(incomes.size(), sheet.size()) << k.from << "-" << k.to;
        }
    }
}

TEST(DrawExercises, TicksOnlyWhatTheTeacherAllowsAndNeverBothWorkTypes)
{
    struct Case
    {
        Ticks ticks;
        bool deductions, detractions;
    };
    for (const Case& k : {Case{Ticks::None, false, false}, Case{Ticks::Deductions, true, false},
                          Case{Ticks::Detractions, false, true}, Case{Ticks::Both, true, true}}) {
        bool anyDeduction = false, anyDetraction = false;
        for (std::uint32_t n = 1; n <= 30; ++n) {
            for (const auto& e : tax::drawExercises(n, choices(k.ticks))) {
                EXPECT_FALSE(e.detrazioni[0].ticked && e.detrazioni[4].ticked);
                for (const auto& item : e.deduzioni)
                    anyDeduction |= item.ticked;
                for (const auto& item : e.detrazioni)
                    anyDetraction |= item.ticked;
                EXPECT_EQ(e.detrazioni[2].text, "300"); // the calculator's amounts go along
            }
        }
        EXPECT_EQ(anyDeduction, k.deductions);
        EXPECT_EQ(anyDetraction, k.detractions);
    }
}

TEST(DrawExercises, ChoicesThatMakeNoSheetAreRefusedInWords)
{
    struct Case
    {
        int count;
        double from, to, step;
        const char* error;
    };
    for (const Case& k : {
             Case{0, 0, 100, 1, "Il numero di esercizi va da 1 a 20."},
             Case{21, 0, 100, 1, "Il numero di esercizi va da 1 a 20."},
             Case{5, 200, 100, 1, "Il reddito minimo non può superare il reddito massimo."},
             Case{5, -1, 100, 1, "I redditi vanno da zero a meno di mille miliardi di euro."},
             Case{5, 0, 1e12, 1, "I redditi vanno da zero a meno di mille miliardi di euro."},
             Case{5, 0, 100, 0, "Il passo deve essere di almeno un centesimo."},
             Case{5, 0, 100, std::nan(""), "Il passo deve essere di almeno un centesimo."},
             Case{5, 0, 1e11, 0.01, "Il passo è troppo piccolo per questo intervallo di redditi."},
         }) {
        ExerciseChoices c = choices();
        c.count = k.count;
        c.from = k.from;
        c.to = k.to;
        c.step = k.step;
        EXPECT_EQ(tax::choicesError(c), k.error);
        EXPECT_THROW(tax::drawExercises(1, c), std::invalid_argument);
    }
}

} // namespace
