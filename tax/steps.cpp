#include "tax/steps.h"

#include "tax/cents.h"
#include "tax/curve.h"

#include <algorithm>
#include <span>

namespace tax {

namespace {

std::string signedEuros(double v, const Locale& locale)
{
    return (v > 0.0 ? "+" : "") + euroText(v, locale);
}

// A difference of two rates, in percentage points.
std::string signedPoints(double v, const Locale& locale)
{
    std::string text = rateText(v, locale);
    text.resize(text.size() - 2); // " %"
    return (v > 0.0 ? "+" : "") + text + " punti";
}

double share(double part, double whole)
{
    return whole > 0.0 ? checked(part / whole) : 0.0;
}

} // namespace

Steps computeSteps(const BracketTable& table, double reddito, double deduzioni, double detrazioni,
                   CalculatorTable calculator)
{
    Steps s;
    s.reddito = roundToCent(reddito);
    s.deduzioni = roundToCent(deduzioni);
    s.detrazioni = roundToCent(detrazioni);
    const double rest = roundToCent(checked(s.reddito - s.deduzioni));
    s.imponibile = rest > 0.0 ? rest : 0.0;

    SliceWalk walk = walkSlices(table, s.imponibile);
    s.slices = std::move(walk.slices);
    s.lorda = walk.tax;
    s.untaxed = walk.untaxed;
    s.untaxedFrom = walk.untaxedFrom;

    const double difference = roundToCent(checked(s.lorda - s.detrazioni));
    s.netta = difference > 0.0 ? difference : 0.0;
    s.incapienza = difference < 0.0 ? -difference : 0.0;
    s.differenza = difference;
    if (calculator == CalculatorTable::Yes) {
        // The calculator's run on the figures as they were handed over, unrounded.
        const std::size_t count = std::min(table.limits.size(), table.rates.size());
        std::vector<double> taxes(count);
        const double taxable = checked(reddito - deduzioni);
        double remaining = taxable > 0.0 ? taxable : 0.0;
        s.lordaCalcolatore = walkBrackets(
            std::span(table.limits).first(count), std::span(table.rates).first(count), remaining,
            taxes, [](std::size_t) {}, [](std::size_t) {});
        s.differenza = roundToCent(checked(*s.lordaCalcolatore - detrazioni));
    }
    s.mediaNetta = share(s.netta, s.reddito);
    s.mediaLorda = share(s.lorda, s.reddito);
    if (s.untaxed > 0.0)
        s.marginale = 0.0;
    else if (s.slices.empty())
        s.marginale = table.rates.empty() ? 0.0 : table.rates.front();
    else
        s.marginale = s.slices.back().rate;
    s.redditoNetto = roundToCent(checked(s.reddito - s.netta));
    return s;
}

Steps computeSteps(const BracketTable& table, const Taxpayer& taxpayer, const Locale& locale,
                   CalculatorTable calculator)
{
    const double reddito = parseStrict(taxpayer.reddito, locale);
    ModuleState sums;
    CalcolaDetrazioni(sums, taxpayer.detrazioni, locale);
    CalcolaDeduzioni(sums, taxpayer.deduzioni, locale);
    return computeSteps(table, reddito, sums.DeduzioniTotali, sums.DetrazioniTotali, calculator);
}

std::string StepLine::shown(std::string_view value) const
{
    if (slice || value.empty())
        return std::string(value);
    return label + ": " + std::string(value);
}

std::string sliceText(const Slice& slice, const Locale& locale)
{
    return "da " + limitText(slice.from, locale) + " a " +
           limitText(roundToCent(checked(slice.from + slice.amount)), locale) + ": " +
           euroText(slice.amount, locale) + " × " +
           floatToStr(checked(slice.rate * 100.0), locale) + " % = " + euroText(slice.tax, locale);
}

std::vector<StepLine> stepLines(const Steps* a, const Steps* b, const Locale& locale)
{
    std::vector<StepLine> lines;
    enum class Kind
    {
        Money,
        Rate
    };
    const auto add = [&](std::string label, double Steps::*field, Kind kind) {
        StepLine line;
        line.label = std::move(label);
        const auto text = [&](const Steps* s) {
            if (!s)
                return std::string();
            return kind == Kind::Money ? euroText(s->*field, locale) : rateText(s->*field, locale);
        };
        line.a = text(a);
        line.b = text(b);
        if (a && b) {
            const double d = checked(b->*field - a->*field);
            line.difference =
                kind == Kind::Money ? signedEuros(d, locale) : signedPoints(d, locale);
        }
        lines.push_back(std::move(line));
    };

    add("Reddito", &Steps::reddito, Kind::Money);
    add("− Deduzioni", &Steps::deduzioni, Kind::Money);
    add("= Reddito imponibile", &Steps::imponibile, Kind::Money);

    const std::size_t slicesA = a ? a->slices.size() : 0;
    const std::size_t slicesB = b ? b->slices.size() : 0;
    for (std::size_t i = 0; i < std::max(slicesA, slicesB); ++i) {
        StepLine line;
        line.label = "Scaglione " + std::to_string(i + 1);
        line.slice = true;
        if (i < slicesA)
            line.a = sliceText(a->slices[i], locale);
        if (i < slicesB)
            line.b = sliceText(b->slices[i], locale);
        if (a && b) {
            const double taxA = i < slicesA ? a->slices[i].tax : 0.0;
            const double taxB = i < slicesB ? b->slices[i].tax : 0.0;
            line.difference = signedEuros(checked(taxB - taxA), locale);
        }
        lines.push_back(std::move(line));
    }
    if ((a && a->untaxed > 0.0) || (b && b->untaxed > 0.0)) {
        StepLine line;
        line.label = "Oltre l'ultimo limite della tabella";
        line.slice = true;
        const auto text = [&](const Steps* s) {
            if (!s)
                return std::string();
            return "oltre " + limitText(s->untaxedFrom, locale) + ": " +
                   euroText(s->untaxed, locale) +
                   " senza imposta (oltre l'ultimo limite della tabella)";
        };
        line.a = text(a);
        line.b = text(b);
        if (a && b)
            line.difference = signedEuros(checked(b->untaxed - a->untaxed), locale);
        lines.push_back(std::move(line));
    }

    add("Imposta lorda", &Steps::lorda, Kind::Money);
    const auto differs = [](const Steps* s) {
        return s && s->lordaCalcolatore && *s->lordaCalcolatore != s->lorda;
    };
    if (differs(a) || differs(b)) {
        StepLine line;
        line.label = "La pagina del calcolatore arrotonda ogni scaglione all'euro";
        const auto text = [&](const Steps* s) {
            return s && s->lordaCalcolatore ? euroText(*s->lordaCalcolatore, locale)
                                            : std::string();
        };
        line.a = text(a);
        line.b = text(b);
        if (a && b && a->lordaCalcolatore && b->lordaCalcolatore)
            line.difference =
                signedEuros(checked(*b->lordaCalcolatore - *a->lordaCalcolatore), locale);
        lines.push_back(std::move(line));
    }
    add("− Detrazioni", &Steps::detrazioni, Kind::Money);
    add("= Imposta netta", &Steps::netta, Kind::Money);
    if ((a && a->incapienza > 0.0) || (b && b->incapienza > 0.0)) {
        add("Detrazioni non utilizzate (incapienza)", &Steps::incapienza, Kind::Money);
        add("Il calcolatore mostra la differenza semplice", &Steps::differenza, Kind::Money);
    }
    add("Aliquota media netta (imposta netta / reddito)", &Steps::mediaNetta, Kind::Rate);
    add("Aliquota media lorda (imposta lorda / reddito)", &Steps::mediaLorda, Kind::Rate);
    add("Aliquota marginale", &Steps::marginale, Kind::Rate);
    add("Reddito dopo l'imposta", &Steps::redditoNetto, Kind::Money);
    return lines;
}

std::string stepsText(const std::vector<StepLine>& lines, std::string_view nameA,
                      std::string_view nameB)
{
    std::string text =
        "Passo\tA: " + std::string(nameA) + "\tB: " + std::string(nameB) + "\tB − A\n";
    for (const StepLine& line : lines)
        text += line.label + '\t' + line.a + '\t' + line.b + '\t' + line.difference + '\n';
    return text;
}

namespace {

// Item indexes in Detrazioni and Deduzioni.
constexpr std::size_t kLavoroDipendente = 0;
constexpr std::size_t kLavoroAutonomo = 4;
constexpr std::size_t kAltreDeduzioni = 1;

ExampleColumn column(std::string_view file, double reddito)
{
    ExampleColumn c;
    c.file = file;
    c.reddito = reddito;
    return c;
}
ExampleColumn withDetrazione(ExampleColumn c, std::size_t item, double amount)
{
    c.detrazioni[item] = amount;
    return c;
}
ExampleColumn withDeduzione(ExampleColumn c, std::size_t item, double amount)
{
    c.deduzioni[item] = amount;
    return c;
}

// The work detractions of 2024 at 30.000 € (art. 13 TUIR): employees 1.910 × 20.000 / 22.000
// plus 65 € between 25.000 and 35.000; the self-employed 500 × 20.000 / 22.000.
const std::array<Example, 5> kExamples{{
    {"28.000 € contro 28.001 €: superare un limite non riduce il reddito netto",
     column("IRPEF 2024.ini", 28000.0), column("IRPEF 2024.ini", 28001.0)},
    {"IRPEF 2024 contro IRPEF 2026 a 40.000 €", column("IRPEF 2024.ini", 40000.0),
     column("IRPEF 2026.ini", 40000.0)},
    {"IRPEF 2021 contro IRPEF 2024 a 20.000 €", column("IRPEF 2021.ini", 20000.0),
     column("IRPEF 2024.ini", 20000.0)},
    {"Lavoro dipendente contro lavoro autonomo a 30.000 €",
     withDetrazione(column("IRPEF 2024.ini", 30000.0), kLavoroDipendente, 1801.36),
     withDetrazione(column("IRPEF 2024.ini", 30000.0), kLavoroAutonomo, 454.55)},
    {"Una deduzione di 1.000 € a 20.000 € e a 80.000 €",
     withDeduzione(column("IRPEF 2024.ini", 20000.0), kAltreDeduzioni, 1000.0),
     withDeduzione(column("IRPEF 2024.ini", 80000.0), kAltreDeduzioni, 1000.0)},
}};

} // namespace

std::span<const Example> examples()
{
    return kExamples;
}

} // namespace tax
