#pragma once

// Exercise sheets: the exercises of a sheet are a pure function of its number and the teacher's
// choices, drawn with a generator and a range reduction of our own, so the same number gives the
// same sheet on every system and standard library.

#include "tax/engine.h"

#include <cstdint>
#include <vector>

namespace tax {

// SplitMix64: a 64-bit state stepped by a fixed odd constant and mixed; every value is defined by
// the seed alone.
class SheetRandom
{
public:
    explicit SheetRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // Uniform in [0, n), n > 0: values of the top partial range are rejected, so none is favoured.
    std::uint64_t below(std::uint64_t n);

private:
    std::uint64_t state_;
};

inline constexpr std::uint32_t kFirstSheet = 1;
inline constexpr std::uint32_t kLastSheet = 99999; // five digits, easy to read out in class
inline constexpr int kMaxExercises = 20;

// What a sheet's exercises are: incomes worked through the income tax, or employees' pay slips.
enum class SheetKind
{
    Irpef,
    Payslip
};

// Which of the calculator's items an exercise may tick.
enum class Ticks
{
    None,
    Deductions,
    Detractions,
    Both
};

// Which of a pay slip's terms an exercise draws: 13 or 14 instalments (mensilità), 1 to 365 days
// of work; those not drawn are 13 and 365.
enum class PayTerms
{
    Fixed,
    Mensilita,
    Giorni,
    Both
};

// The range and step in whole cents, read once from the teacher's texts (parseCents), so the
// sheet's header, its draw and its number all stand on the same figures.
struct ExerciseChoices
{
    SheetKind kind = SheetKind::Irpef;
    int count = 10;                   // 1..kMaxExercises
    std::int64_t fromCents = 1000000; // the lowest income (a pay slip's RAL) drawn
    std::int64_t toCents = 8000000;   // the highest
    std::int64_t stepCents = 50000;   // incomes are from + k * step up to `to`
    Ticks ticks = Ticks::None;        // an income tax sheet's
    Detrazioni detrazioni;            // the amounts' texts; ticked flags are ignored
    Deduzioni deduzioni;
    PayTerms pay = PayTerms::Fixed; // a pay slip sheet's
};

// The error of choices that make no sheet, in the page's words; empty when they make one.
std::string choicesError(const ExerciseChoices& choices);

struct Exercise
{
    SheetKind kind = SheetKind::Irpef;
    double income = 0.0;   // euros to the cent: the income, or the pay slip's RAL
    Detrazioni detrazioni; // ticked as drawn, with the choices' amounts (income tax)
    Deduzioni deduzioni;
    int mensilita = 13; // a pay slip's instalments, 13 or 14
    int giorni = 365;   // and days of work, 1 to 365
};

// The sheet's exercises: distinct incomes while the range holds enough of them; an income tax
// sheet draws the same exercises whatever its pay slip choices, and the other way round. Throws
// std::invalid_argument with choicesError's text when the choices make no sheet.
std::vector<Exercise> drawExercises(std::uint32_t sheet, const ExerciseChoices& choices);

} // namespace tax
