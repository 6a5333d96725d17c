#include "tax/sheet.h"

#include "tax/curve.h"

namespace tax {

namespace {

constexpr std::array<std::string_view, 7> kDetrazioni{
    "Lavoro Dipendente", "Carichi familiari", "Spese Mediche",   "Varie",
    "Lavoro Autonomo",   "Crediti Imposta",   "Altre Detrazioni"};
constexpr std::array<std::string_view, 2> kDeduzioni{"Contributi previdenziali", "Altre Deduzioni"};
constexpr std::string_view kBlank = "______________";

std::string itemsLine(std::string_view kind, std::span<const Item> items,
                      std::span<const std::string_view> names, const Locale& locale)
{
    std::string line = std::string(kind) + ": ";
    bool any = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].ticked)
            continue;
        line += (any ? ", " : "") + std::string(names[i]) + " " +
                euroText(parseLenient(items[i].text, 0.0, locale), locale);
        any = true;
    }
    return any ? line : line + "nessuna";
}

std::string ticksText(Ticks ticks)
{
    switch (ticks) {
    case Ticks::None:
        return "senza deduzioni né detrazioni";
    case Ticks::Deductions:
        return "con deduzioni";
    case Ticks::Detractions:
        return "con detrazioni";
    case Ticks::Both:
        return "con deduzioni e detrazioni";
    }
    return {};
}

std::vector<std::string> exerciseData(int n, const Exercise& e, const Locale& locale)
{
    return {"Esercizio " + std::to_string(n), "Reddito: " + euroText(e.income, locale),
            itemsLine("Deduzioni", e.deduzioni, kDeduzioni, locale),
            itemsLine("Detrazioni", e.detrazioni, kDetrazioni, locale)};
}

Steps stepsOf(const SheetDefinition& definition, const Exercise& e, const Locale& locale)
{
    ModuleState sums;
    CalcolaDetrazioni(sums, e.detrazioni, locale);
    CalcolaDeduzioni(sums, e.deduzioni, locale);
    return computeSteps(definition.table, e.income, sums.DeduzioniTotali, sums.DetrazioniTotali,
                        definition.calculator);
}

std::string sliceQuestion(const BracketTable& table, std::size_t i, const Locale& locale)
{
    // The top bracket as a pupil reads it in the law: "oltre 50.000".
    const double from = i == 0 ? 0.0 : table.limits[i - 1];
    const std::string range =
        i + 1 == table.limits.size()
            ? "oltre " + limitText(from, locale)
            : "da " + limitText(from, locale) + " a " + limitText(table.limits[i], locale);
    return "Imposta dello scaglione " + std::to_string(i + 1) + " (" + range + ", " +
           floatToStr(checked(table.rates[i] * 100.0), locale) + " %)";
}

bool asked(const SheetDefinition& definition, Question q)
{
    return definition.asked[static_cast<std::size_t>(q)];
}

} // namespace

std::vector<std::string> sheetIdentity(const SheetDefinition& definition, const Locale& locale)
{
    const ExerciseChoices& c = definition.choices;
    const auto euros = [&locale](std::int64_t cents) {
        return limitText(static_cast<double>(cents) / 100.0, locale);
    };
    return {"Scheda n. " + std::to_string(definition.number) + " · " + definition.tableName +
                " · " + euros(c.fromCents) + "–" + euros(c.toCents) + " €",
            std::to_string(c.count) + (c.count == 1 ? " esercizio" : " esercizi") +
                ", redditi a passi di " + euros(c.stepCents) + " €, " + ticksText(c.ticks)};
}

std::vector<Answer> answers(const SheetDefinition& definition, const Exercise& e,
                            const Locale& locale)
{
    const Steps s = stepsOf(definition, e, locale);
    std::vector<Answer> out;
    const auto money = [&](Question q, std::string label, double v) {
        if (asked(definition, q))
            out.push_back({std::move(label), v, false});
    };
    money(Question::Imponibile, "Reddito imponibile", s.imponibile);
    if (asked(definition, Question::Scaglioni)) {
        for (std::size_t i = 0; i < definition.table.limits.size(); ++i)
            out.push_back({sliceQuestion(definition.table, i, locale),
                           i < s.slices.size() ? s.slices[i].tax : 0.0, false});
    }
    money(Question::Lorda, "Imposta lorda", s.lorda);
    money(Question::Detrazioni, "Detrazioni", s.detrazioni);
    money(Question::Netta, "Imposta netta", s.netta);
    // A rate is right as the key writes it, to two decimals.
    const auto rate = [&](Question q, std::string label, double fraction) {
        if (asked(definition, q))
            out.push_back(
                {std::move(label), parseAnswer(rateText(fraction, locale), locale).value(), true});
    };
    rate(Question::Media, "Aliquota media (imposta netta / reddito)", s.mediaNetta);
    rate(Question::Marginale, "Aliquota marginale", s.marginale);
    return out;
}

SheetText sheetText(const SheetDefinition& definition, const Locale& locale)
{
    SheetText text;
    text.title = "Esercizi sull'IRPEF";
    text.header = sheetIdentity(definition, locale);
    text.header.push_back("Data: " + definition.date);
    text.header.push_back("Nome e cognome: ________________________________    Classe: ________");
    int n = 0;
    for (const Exercise& e : drawExercises(definition.number, definition.choices)) {
        std::vector<std::string> block = exerciseData(++n, e, locale);
        for (const Answer& a : answers(definition, e, locale))
            block.push_back(a.question + ": " + std::string(kBlank) + (a.rate ? " %" : " €"));
        text.blocks.push_back(std::move(block));
    }
    return text;
}

SheetText keyText(const SheetDefinition& definition, const Locale& locale)
{
    SheetText text;
    text.title = "Soluzioni";
    text.header = sheetIdentity(definition, locale);
    text.header.push_back("Data: " + definition.date);
    int n = 0;
    for (const Exercise& e : drawExercises(definition.number, definition.choices)) {
        std::vector<std::string> block = exerciseData(++n, e, locale);
        const Steps s = stepsOf(definition, e, locale);
        const std::vector<StepLine> lines = stepLines(&s, nullptr, locale);
        // The income stands in the exercise's data already.
        for (auto line = lines.begin() + 1; line != lines.end(); ++line)
            block.push_back(line->shown(line->a));
        text.blocks.push_back(std::move(block));
    }
    return text;
}

std::optional<double> parseAnswer(std::string_view text, const Locale& locale)
{
    std::string s(text);
    // The unit a pupil may write after the figure, and the spaces around it.
    for (std::string_view unit : {"€", "%"}) {
        if (const auto at = s.rfind(unit);
            at != std::string::npos &&
            s.find_first_not_of(' ', at + unit.size()) == std::string::npos)
            s.erase(at);
    }
    if (const auto at = s.find("€"); at != std::string::npos && s.find_first_not_of(' ') == at)
        s.erase(at, std::string_view("€").size());
    // Thousands separators only between groups of three digits, before any decimal separator.
    const std::size_t decimal = s.find(locale.decimal);
    const std::string whole = s.substr(0, decimal);
    if (!locale.thousands.empty() && whole.find(locale.thousands) != std::string::npos) {
        std::string digits;
        std::size_t start = whole.find_first_not_of(" +-");
        if (start == std::string::npos)
            return std::nullopt;
        std::size_t group = 0;
        bool first = true;
        for (std::size_t i = start; i <= whole.size(); ++i) {
            const bool end = i == whole.size() || whole[i] == ' ';
            if (end || whole.compare(i, locale.thousands.size(), locale.thousands) == 0) {
                if ((first && (group < 1 || group > 3)) || (!first && group != 3))
                    return std::nullopt;
                first = false;
                group = 0;
                if (end)
                    break;
                i += locale.thousands.size() - 1;
                continue;
            }
            if (whole[i] < '0' || whole[i] > '9')
                return std::nullopt;
            ++group;
        }
        std::string plain;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            if (whole.compare(i, locale.thousands.size(), locale.thousands) == 0) {
                i += locale.thousands.size() - 1;
                continue;
            }
            plain += whole[i];
        }
        s = plain + (decimal == std::string::npos ? std::string() : s.substr(decimal));
    }
    return tryParseStrict(s, locale);
}

bool answerIsRight(const Answer& answer, double given)
{
    return centsOf(answer.expected) == centsOf(given);
}

} // namespace tax
