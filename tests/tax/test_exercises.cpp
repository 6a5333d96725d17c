#include "tax/exercises.h"
#include "tax/numbers.h"

#include <algorithm>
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
    c.fromCents = 1000000;
    c.toCents = 8000000;
    c.stepCents = 50000;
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

// Teachers reprint sheets by their number: sheets drawn before the range was read to the cent,
// with their ticks, are drawn again the same.
TEST(DrawExercises, SheetsPrintedBeforeAreDrawnAgainTheSame)
{
    struct Drawn
    {
        double income;
        const char* deduzioni;  // ticks in the order of Deduzioni, 1 for a tick
        const char* detrazioni; // and of Detrazioni
    };
    struct Case
    {
        std::uint32_t number;
        std::int64_t from, to, step; // cents
        Ticks ticks;
        std::vector<Drawn> sheet;
    };
    const Case cases[] = {
        {1,
         1000000,
         8000000,
         50000,
         Ticks::None,
         {{14000, "00", "0000000"},
          {75000, "00", "0000000"},
          {17500, "00", "0000000"},
          {60500, "00", "0000000"},
          {52000, "00", "0000000"},
          {71500, "00", "0000000"},
          {46000, "00", "0000000"},
          {37500, "00", "0000000"},
          {62500, "00", "0000000"},
          {69000, "00", "0000000"}}},
        {48213,
         1000000,
         8000000,
         50000,
         Ticks::Both,
         {{13500, "00", "1010010"}, {15000, "11", "0000111"}, {10500, "10", "1000000"},
          {26500, "10", "0010011"}, {77000, "01", "1110010"}, {38500, "11", "0111000"},
          {53500, "00", "1111000"}, {19000, "10", "1001000"}, {74000, "00", "1011011"},
          {66500, "10", "0111111"}, {49000, "11", "0000100"}, {34000, "10", "1000000"},
          {42500, "00", "0001010"}, {59500, "01", "0001001"}, {41500, "11", "0001010"},
          {29000, "00", "0110010"}, {36500, "10", "0101001"}, {60500, "01", "0011101"},
          {53000, "10", "1111010"}, {52500, "11", "0010000"}}},
        {99999,
         0,
         20000000,
         100,
         Ticks::Detractions,
         {{159446, "00", "0110110"},
          {145759, "00", "1111011"},
          {132966, "00", "0001011"},
          {154305, "00", "0111111"},
          {70420, "00", "1101010"},
          {117425, "00", "0011001"},
          {59504, "00", "1001011"},
          {3335, "00", "0111100"}}},
        {31337,
         1500000,
         6000000,
         100000,
         Ticks::Deductions,
         {{56000, "11", "0000000"},
          {24000, "10", "0000000"},
          {53000, "10", "0000000"},
          {44000, "10", "0000000"},
          {20000, "10", "0000000"},
          {45000, "01", "0000000"},
          {41000, "11", "0000000"},
          {59000, "10", "0000000"},
          {52000, "01", "0000000"},
          {48000, "01", "0000000"},
          {42000, "00", "0000000"},
          {43000, "01", "0000000"}}},
        // Cents that a double holds near enough: the same sheet too.
        {7,
         50,
         250,
         25,
         Ticks::None,
         {{1.25, "00", "0000000"},
          {2, "00", "0000000"},
          {0.5, "00", "0000000"},
          {2.25, "00", "0000000"},
          {2.5, "00", "0000000"},
          {1.75, "00", "0000000"},
          {0.75, "00", "0000000"},
          {1.5, "00", "0000000"},
          {1, "00", "0000000"}}},
    };
    const auto ticks = [](const auto& items) {
        std::string out;
        for (const auto& item : items)
            out += item.ticked ? '1' : '0';
        return out;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.number);
        ExerciseChoices c = choices(k.ticks);
        c.count = static_cast<int>(k.sheet.size());
        c.fromCents = k.from;
        c.toCents = k.to;
        c.stepCents = k.step;
        const auto sheet = tax::drawExercises(k.number, c);
        ASSERT_EQ(sheet.size(), k.sheet.size());
        for (std::size_t i = 0; i < sheet.size(); ++i) {
            EXPECT_EQ(sheet[i].income, k.sheet[i].income) << i;
            EXPECT_EQ(ticks(sheet[i].deduzioni), k.sheet[i].deduzioni) << i;
            EXPECT_EQ(ticks(sheet[i].detrazioni), k.sheet[i].detrazioni) << i;
        }
    }
}

// A pay slip sheet draws each RAL on the grid as an income tax sheet draws its income, then the
// terms it varies: 13 or 14 mensilità, then 1 to 365 days; the same on every system.
TEST(DrawExercises, PayslipsDrawTheirTermsAfterTheRal)
{
    struct Drawn
    {
        double ral;
        int mensilita, giorni;
    };
    struct Case
    {
        tax::PayTerms pay;
        std::vector<Drawn> sheet;
    };
    for (const Case& k : {
             Case{tax::PayTerms::Fixed,
                  {{13500, 13, 365}, {70500, 13, 365}, {31500, 13, 365}, {27500, 13, 365}}},
             Case{tax::PayTerms::Mensilita,
                  {{13500, 14, 365}, {31500, 14, 365}, {77500, 14, 365}, {79500, 13, 365}}},
             Case{tax::PayTerms::Giorni,
                  {{13500, 13, 147}, {31500, 13, 140}, {77500, 13, 312}, {79500, 13, 210}}},
             Case{tax::PayTerms::Both,
                  {{13500, 14, 306}, {27500, 13, 312}, {79500, 13, 135}, {15000, 14, 223}}},
         }) {
        SCOPED_TRACE(static_cast<int>(k.pay));
        ExerciseChoices c = choices(Ticks::Both); // an income tax choice, not drawn for slips
        c.kind = tax::SheetKind::Payslip;
        c.pay = k.pay;
        c.count = static_cast<int>(k.sheet.size());
        const auto sheet = tax::drawExercises(48213, c);
        ASSERT_EQ(sheet.size(), k.sheet.size());
        for (std::size_t i = 0; i < sheet.size(); ++i) {
            EXPECT_EQ(sheet[i].kind, tax::SheetKind::Payslip);
            EXPECT_EQ(sheet[i].income, k.sheet[i].ral) << i;
            EXPECT_EQ(sheet[i].mensilita, k.sheet[i].mensilita) << i;
            EXPECT_EQ(sheet[i].giorni, k.sheet[i].giorni) << i;
            EXPECT_TRUE(std::none_of(sheet[i].detrazioni.begin(), sheet[i].detrazioni.end(),
                                     [](const tax::Item& item) { return item.ticked; }));
            EXPECT_TRUE(std::none_of(sheet[i].deduzioni.begin(), sheet[i].deduzioni.end(),
                                     [](const tax::Item& item) { return item.ticked; }));
        }
    }
}

TEST(DrawExercises, IncomesOnTheGridDistinctWhileTheRangeHoldsEnough)
{
    struct Case
    {
        std::int64_t from, to, step; // cents
        int count;
        bool distinct;
    };
    for (const Case& k : {Case{1000000, 8000000, 50000, 20, true}, Case{0, 95000, 5000, 20, true},
                          Case{100000, 100000, 100, 5, false}, Case{50, 250, 25, 9, true},
                          Case{10000, 40000, 10000, 7, false}, Case{1, 2, 1, 10, false}}) {
        ExerciseChoices c = choices();
        c.fromCents = k.from;
        c.toCents = k.to;
        c.stepCents = k.step;
        c.count = k.count;
        const auto sheet = tax::drawExercises(7, c);
        ASSERT_EQ(sheet.size(), std::size_t(k.count));
        std::set<double> incomes;
        for (const auto& e : sheet) {
            const std::int64_t cents = tax::centsOf(e.income);
            EXPECT_EQ(static_cast<double>(cents) / 100.0, e.income);
            EXPECT_GE(cents, k.from);
            EXPECT_LE(cents, k.to);
            EXPECT_EQ((cents - k.from) % k.step, 0) << e.income;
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
        std::int64_t from, to, step; // cents
        const char* error;
    };
    constexpr std::int64_t kBillion = 100'000'000'000; // a thousand million euros, in cents
    for (const Case& k : {
             Case{0, 0, 10000, 100, "Il numero di esercizi va da 1 a 20."},
             Case{21, 0, 10000, 100, "Il numero di esercizi va da 1 a 20."},
             Case{5, 20000, 10000, 100, "Il reddito minimo non può superare il reddito massimo."},
             Case{5, -1, 10000, 100, "I redditi vanno da zero a meno di mille miliardi di euro."},
             Case{5, 0, 1000 * kBillion, 100,
                  "I redditi vanno da zero a meno di mille miliardi di euro."},
             Case{5, 0, tax::kMaxCents, 100,
                  "I redditi vanno da zero a meno di mille miliardi di euro."},
             Case{5, 0, 10000, 0, "Il passo deve essere di almeno un centesimo."},
             Case{5, 0, 10000, -1, "Il passo deve essere di almeno un centesimo."},
             Case{5, 0, 10000, 1000 * kBillion, "Il passo deve essere di almeno un centesimo."},
             Case{5, 0, 100 * kBillion, 1,
                  "Il passo è troppo piccolo per questo intervallo di redditi."},
         }) {
        ExerciseChoices c = choices();
        c.count = k.count;
        c.fromCents = k.from;
        c.toCents = k.to;
        c.stepCents = k.step;
        EXPECT_EQ(tax::choicesError(c), k.error);
        EXPECT_THROW(tax::drawExercises(1, c), std::invalid_argument);
    }
}

} // namespace
