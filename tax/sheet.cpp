#include "tax/sheet.h"

#include "tax/curve.h"
#include "tax/payslip_text.h"

#include <algorithm>

namespace tax {

namespace {

constexpr std::array<std::string_view, 7> kDetrazioni{
    "Lavoro Dipendente", "Carichi familiari", "Spese Mediche",   "Varie",
    "Lavoro Autonomo",   "Crediti Imposta",   "Altre Detrazioni"};
constexpr std::array<std::string_view, 2> kDeduzioni{"Contributi previdenziali", "Altre Deduzioni"};
// Under each question of a sheet, the line to write the answer on, in its unit: a line's height
// of room, as a row of squared paper.
constexpr std::string_view kRule = "Risposta: ______________________________";

std::string itemsLine(std::string_view kind, std::span<const Item> items,
                      std::span<const std::string_view> names, const Locale& locale)
{
    std::string line = std::string(kind) + ": ";
    bool any = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const double amount = parseLenient(items[i].text, 0.0, locale);
        // An item of 0 € changes nothing: listing it would only make a pupil look for its use.
        if (!items[i].ticked || std::round(amount * 100.0) == 0.0)
            continue;
        line += (any ? ", " : "") + std::string(names[i]) + " " + euroText(amount, locale);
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

Steps stepsOf(const SheetDefinition& definition, const Exercise& e, const Locale& locale)
{
    ModuleState sums;
    CalcolaDetrazioni(sums, e.detrazioni, locale);
    CalcolaDeduzioni(sums, e.deduzioni, locale);
    return computeSteps(definition.table, e.income, sums.DeduzioniTotali, sums.DetrazioniTotali,
                        definition.calculator);
}

bool anyRate(std::span<const QuestionType> questions)
{
    return std::any_of(questions.begin(), questions.end(),
                       [](const QuestionType& q) { return q.rate; });
}

// The key's lines of a pay slip, after its RAL: each line with its value and its source, and
// under it how it is worked out.
std::vector<std::string> payslipKeyLines(const SheetDefinition& definition, const Exercise& e,
                                         const Locale& locale)
{
    const std::vector<PayslipLine> lines =
        payslipLines(payslipOf(definition, e), definition.payslip, locale);
    std::vector<std::string> out;
    // The RAL stands in the exercise's data already.
    for (auto line = lines.begin() + 1; line != lines.end(); ++line) {
        out.push_back(line->label + ": " + line->value + " · " + line->source);
        for (const std::string& detail : line->details)
            out.push_back("    " + detail);
    }
    return out;
}

// "2 (da 28.000 a 50.000, 35 %)": which bracket a question of each bracket asks about.
std::string bracketText(const BracketTable& table, std::size_t i, const Locale& locale)
{
    // The top bracket as a pupil reads it in the law: "oltre 50.000".
    const double from = i == 0 ? 0.0 : table.limits[i - 1];
    const std::string range =
        i + 1 == table.limits.size()
            ? "oltre " + limitText(from, locale)
            : "da " + limitText(from, locale) + " a " + limitText(table.limits[i], locale);
    return std::to_string(i + 1) + " (" + range + ", " +
           floatToStr(checked(table.rates[i] * 100.0), locale) + " %)";
}

} // namespace

std::vector<std::uint32_t> versionNumbers(std::uint32_t first, int versions)
{
    std::vector<std::uint32_t> numbers;
    for (int i = 0; i < versions; ++i) {
        numbers.push_back(first);
        first = first == kLastSheet ? kFirstSheet : first + 1;
    }
    return numbers;
}

std::string payTermsText(PayTerms terms)
{
    switch (terms) {
    case PayTerms::Fixed:
        return "13 mensilità, 365 giorni";
    case PayTerms::Mensilita:
        return "13 o 14 mensilità, 365 giorni";
    case PayTerms::Giorni:
        return "13 mensilità, da 1 a 365 giorni";
    case PayTerms::Both:
        return "13 o 14 mensilità, da 1 a 365 giorni";
    }
    return {};
}

std::vector<std::string> exerciseLines(int n, const Exercise& e, const Locale& locale)
{
    if (e.kind == SheetKind::Payslip)
        return {"Esercizio " + std::to_string(n), "RAL: " + euroText(e.income, locale),
                "Mensilità: " + std::to_string(e.mensilita),
                "Giorni di lavoro: " + std::to_string(e.giorni)};
    return {"Esercizio " + std::to_string(n), "Reddito: " + euroText(e.income, locale),
            itemsLine("Deduzioni", e.deduzioni, kDeduzioni, locale),
            itemsLine("Detrazioni", e.detrazioni, kDetrazioni, locale)};
}

std::vector<std::string> sheetIdentity(const SheetDefinition& definition, const Locale& locale)
{
    const ExerciseChoices& c = definition.choices;
    const auto euros = [&locale](std::int64_t cents) {
        return limitText(static_cast<double>(cents) / 100.0, locale);
    };
    const std::string count = std::to_string(c.count) + (c.count == 1 ? " esercizio" : " esercizi");
    if (c.kind == SheetKind::Payslip)
        return {"Scheda n. " + std::to_string(definition.number) + " · Busta paga " +
                    std::to_string(definition.payslip.anno) + " · RAL " + euros(c.fromCents) + "–" +
                    euros(c.toCents) + " €",
                count + ", RAL a passi di " + euros(c.stepCents) + " €, " + payTermsText(c.pay)};
    return {"Scheda n. " + std::to_string(definition.number) + " · " + definition.tableName +
                " · " + euros(c.fromCents) + "–" + euros(c.toCents) + " €",
            count + ", redditi a passi di " + euros(c.stepCents) + " €, " + ticksText(c.ticks)};
}

std::vector<Answer> answers(const SheetDefinition& definition, const Exercise& e,
                            const Locale& locale)
{
    const bool slip = definition.choices.kind == SheetKind::Payslip;
    std::optional<Steps> s;
    std::optional<Payslip> p;
    if (slip)
        p = payslipOf(definition, e);
    else
        s = stepsOf(definition, e, locale);
    const std::span<const QuestionType> questions = questionsOf(definition.choices.kind);
    std::vector<Answer> out;
    for (std::size_t q = 0; q < questions.size(); ++q) {
        const QuestionType& type = questions[q];
        if (!definition.asked.at(q))
            continue;
        // A rate is right as the key writes it, to two decimals.
        const auto expected = [&](std::size_t bracket) {
            const double figure = slip ? type.slipFigure(*p) : type.figure(*s, bracket);
            return type.rate ? parseAnswer(rateText(figure, locale), locale).value() : figure;
        };
        if (!type.eachBracket) {
            out.push_back({std::string(type.label), expected(0), type.rate});
            continue;
        }
        for (std::size_t i = 0; i < definition.table.limits.size(); ++i)
            out.push_back({std::string(type.label) + " " + bracketText(definition.table, i, locale),
                           expected(i), type.rate});
    }
    return out;
}

Payslip payslipOf(const SheetDefinition& definition, const Exercise& e)
{
    PayslipInput input;
    input.ral = centsOf(e.income);
    input.mensilita = e.mensilita;
    input.giorni = e.giorni;
    return computePayslip(definition.payslip, input);
}

SheetText sheetText(const SheetDefinition& definition, const Locale& locale)
{
    const bool slip = definition.choices.kind == SheetKind::Payslip;
    SheetText text;
    text.title = slip ? "Esercizi sulla busta paga" : "Esercizi sull'IRPEF";
    text.header = sheetIdentity(definition, locale);
    text.header.push_back("Data: " + definition.date);
    text.header.push_back("Nome e cognome: ________________________________    Classe: ________");
    std::size_t points = 0;
    int n = 0;
    for (const Exercise& e : drawExercises(definition.number, definition.choices)) {
        std::vector<std::string> block = exerciseLines(++n, e, locale);
        for (const Answer& a : answers(definition, e, locale)) {
            block.push_back(a.question + ":");
            block.push_back(std::string(kRule) + (a.rate ? " %" : " €"));
            ++points;
        }
        text.blocks.push_back(std::move(block));
    }
    text.header.push_back("Punteggio: ____ / " + std::to_string(points));
    const std::string rates = anyRate(questionsOf(definition.choices.kind))
                                  ? " o in % con due decimali (" + moneyText(23.5, locale) + ")"
                                  : std::string();
    text.header.push_back("Istruzioni: scrivere ogni risposta sotto la sua domanda, in euro con i "
                          "centesimi (" +
                          moneyText(1234.56, locale) + ")" + rates +
                          "; un punto per ogni risposta giusta.");
    if (slip)
        text.header.push_back("Ogni esercizio è la busta paga di un lavoratore dipendente a tempo "
                              "pieno con un solo reddito, senza familiari a carico né oneri "
                              "deducibili, con le regole del " +
                              std::to_string(definition.payslip.anno) + ".");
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
        std::vector<std::string> block = exerciseLines(++n, e, locale);
        if (e.kind == SheetKind::Payslip) {
            for (std::string& line : payslipKeyLines(definition, e, locale))
                block.push_back(std::move(line));
            text.blocks.push_back(std::move(block));
            continue;
        }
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

Mark markAnswer(const Answer& answer, std::string_view written, const Locale& locale)
{
    if (written.find_first_not_of(' ') == std::string_view::npos)
        return Mark::Empty;
    if (!answer.rate && written.find('%') != std::string_view::npos)
        return Mark::PercentForEuros;
    if (answer.rate && written.find("€") != std::string_view::npos)
        return Mark::EurosForRate;
    const std::optional<double> given = parseAnswer(written, locale);
    if (!given)
        return Mark::NotANumber;
    return answerIsRight(answer, *given) ? Mark::Right : Mark::Wrong;
}

std::string markText(Mark mark, bool solutionShown)
{
    switch (mark) {
    case Mark::Right:
        return solutionShown ? "Giusto, ma dopo la soluzione: non conta" : "Giusto";
    case Mark::Wrong:
        return "Sbagliato";
    case Mark::Empty:
        return "Nessuna risposta";
    case Mark::NotANumber:
        return "Non è un numero scritto bene";
    case Mark::PercentForEuros:
        return "Scritto con %: qui va un importo in euro, senza %";
    case Mark::EurosForRate:
        return "Scritto con €: qui va un'aliquota in %, senza €";
    }
    return {};
}

} // namespace tax
