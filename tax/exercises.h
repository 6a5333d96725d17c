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

// Which of the calculator's items an exercise may tick.
enum class Ticks
{
    None,
    Deductions,
    Detractions,
    Both
};

struct ExerciseChoices
{
    int count = 10;        // 1..kMaxExercises
    double from = 10000.0; // euros, the lowest income drawn
    double to = 80000.0;   // euros, the highest
    double step = 500.0;   // euros, incomes are from + k * step up to `to`
    Ticks ticks = Ticks::None;
    Detrazioni detrazioni; // the amounts' texts; ticked flags are ignored
    Deduzioni deduzioni;
};

// The error of choices that make no sheet, in the page's words; empty when they make one.
std::string choicesError(const ExerciseChoices& choices);

struct Exercise
{
    double income = 0.0;   // euros, a whole number of cents
    Detrazioni detrazioni; // ticked as drawn, with the choices' amounts
    Deduzioni deduzioni;
};

// The sheet's exercises: distinct incomes while the range holds enough of them. Throws
// std::invalid_argument with choicesError's text when the choices make no sheet.
std::vector<Exercise> drawExercises(std::uint32_t sheet, const ExerciseChoices& choices);

} // namespace tax
