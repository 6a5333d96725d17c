#include "tax/exercises.h"

#include "tax/payslip_rules.h"

#include <algorithm>
#include <stdexcept>

namespace tax {

std::uint64_t SheetRandom::next()
{
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t SheetRandom::below(std::uint64_t n)
{
    // 2^64 mod n values at the bottom would be drawn once more often than the rest.
    const std::uint64_t threshold = (0 - n) % n;
    for (;;) {
        const std::uint64_t r = next();
        if (r >= threshold)
            return r % n;
    }
}

namespace {

// Incomes stand on a grid of whole cents: from + k * step for k = 0 .. last.
constexpr std::uint64_t kMostIncomes = 1'000'000'000;
constexpr std::int64_t kTopCents = 100'000'000'000'000; // a thousand billion euros, excluded

std::uint64_t gridSize(const ExerciseChoices& c)
{
    return static_cast<std::uint64_t>((c.toCents - c.fromCents) / c.stepCents) + 1;
}

} // namespace

std::string choicesError(const ExerciseChoices& c)
{
    if (c.count < 1 || c.count > kMaxExercises)
        return "Il numero di esercizi va da 1 a " + std::to_string(kMaxExercises) + ".";
    const bool slip = c.kind == SheetKind::Payslip;
    if (slip && (c.fromCents < 0 || c.toCents < 0 || c.toCents > kMaxPayslipCents))
        return "La RAL va da zero a dieci milioni di euro.";
    if (c.fromCents < 0 || c.toCents < 0 || c.toCents >= kTopCents)
        return "I redditi vanno da zero a meno di mille miliardi di euro.";
    if (c.fromCents > c.toCents)
        return slip ? "La RAL minima non può superare la RAL massima."
                    : "Il reddito minimo non può superare il reddito massimo.";
    if (c.stepCents < 1 || c.stepCents >= kTopCents)
        return "Il passo deve essere di almeno un centesimo.";
    if (gridSize(c) > kMostIncomes)
        return slip ? "Il passo è troppo piccolo per questo intervallo di RAL."
                    : "Il passo è troppo piccolo per questo intervallo di redditi.";
    return {};
}

std::vector<Exercise> drawExercises(std::uint32_t sheet, const ExerciseChoices& c)
{
    if (const std::string error = choicesError(c); !error.empty())
        throw std::invalid_argument(error);
    SheetRandom random(sheet);
    const std::uint64_t grid = gridSize(c);
    const bool distinct = grid >= static_cast<std::uint64_t>(c.count);
    std::vector<std::uint64_t> drawn;
    std::vector<Exercise> sheetExercises;
    while (sheetExercises.size() < static_cast<std::size_t>(c.count)) {
        const std::uint64_t k = random.below(grid);
        if (distinct && std::find(drawn.begin(), drawn.end(), k) != drawn.end())
            continue;
        drawn.push_back(k);
        Exercise e;
        e.kind = c.kind;
        e.income =
            static_cast<double>(c.fromCents + static_cast<std::int64_t>(k) * c.stepCents) / 100.0;
        if (c.kind == SheetKind::Payslip) {
            if (c.pay == PayTerms::Mensilita || c.pay == PayTerms::Both)
                e.mensilita = 13 + int(random.below(2));
            if (c.pay == PayTerms::Giorni || c.pay == PayTerms::Both)
                e.giorni = 1 + int(random.below(365));
            sheetExercises.push_back(std::move(e));
            continue;
        }
        e.detrazioni = c.detrazioni;
        e.deduzioni = c.deduzioni;
        for (Item& item : e.detrazioni)
            item.ticked = false;
        for (Item& item : e.deduzioni)
            item.ticked = false;
        if (c.ticks == Ticks::Detractions || c.ticks == Ticks::Both) {
            // Lavoro Dipendente and Lavoro Autonomo exclude each other, as on the calculator.
            const std::uint64_t work = random.below(3);
            e.detrazioni[0].ticked = work == 1;
            e.detrazioni[4].ticked = work == 2;
            for (std::size_t i : {1, 2, 3, 5, 6})
                e.detrazioni[i].ticked = random.below(2) == 1;
        }
        if (c.ticks == Ticks::Deductions || c.ticks == Ticks::Both) {
            for (Item& item : e.deduzioni)
                item.ticked = random.below(2) == 1;
        }
        sheetExercises.push_back(std::move(e));
    }
    return sheetExercises;
}

} // namespace tax
