#include "tax/questions.h"

namespace tax {

namespace {

// A bracket the taxable income does not reach has a slice of 0 €.
double sliceTax(const Steps& s, std::size_t bracket)
{
    return bracket < s.slices.size() ? s.slices[bracket].tax : 0.0;
}

constexpr QuestionType kIrpef[] = {
    {.id = "Imponibile",
     .caption = "Reddito imponibile",
     .label = "Reddito imponibile",
     .byDefault = true,
     .figure = [](const Steps& s, std::size_t) { return s.imponibile; }},
    {.id = "Scaglioni",
     .caption = "Imposta di ogni scaglione",
     .label = "Imposta dello scaglione",
     .byDefault = true,
     .eachBracket = true,
     .figure = &sliceTax},
    {.id = "Lorda",
     .caption = "Imposta lorda",
     .label = "Imposta lorda",
     .byDefault = true,
     .figure = [](const Steps& s, std::size_t) { return s.lorda; }},
    {.id = "Detrazioni",
     .caption = "Detrazioni",
     .label = "Detrazioni",
     .byDefault = true,
     .figure = [](const Steps& s, std::size_t) { return s.detrazioni; }},
    {.id = "Netta",
     .caption = "Imposta netta",
     .label = "Imposta netta",
     .byDefault = true,
     .figure = [](const Steps& s, std::size_t) { return s.netta; }},
    {.id = "Media",
     .caption = "Aliquota media",
     .label = "Aliquota media (imposta netta / reddito)",
     .rate = true,
     .figure = [](const Steps& s, std::size_t) { return s.mediaNetta; }},
    {.id = "Marginale",
     .caption = "Aliquota marginale",
     .label = "Aliquota marginale",
     .rate = true,
     .figure = [](const Steps& s, std::size_t) { return s.marginale; }},
};

double euros(Cents cents)
{
    return double(cents) / 100.0;
}

// Captions and labels as the slip's own lines name them (tax/payslip_text.h).
constexpr QuestionType kPayslip[] = {
    {.id = "BustaContributi",
     .caption = "Contributi INPS",
     .label = "Contributi INPS",
     .byDefault = true,
     .slipFigure = [](const Payslip& p) { return euros(p.contributi); }},
    {.id = "BustaImponibile",
     .caption = "Reddito imponibile",
     .label = "Reddito imponibile",
     .byDefault = true,
     .slipFigure = [](const Payslip& p) { return euros(p.imponibile); }},
    {.id = "BustaDetrazione",
     .caption = "Detrazione per lavoro dipendente",
     .label = "Detrazione per lavoro dipendente",
     .byDefault = true,
     .slipFigure = [](const Payslip& p) { return euros(p.detrazione); }},
    {.id = "BustaNetta",
     .caption = "Imposta netta",
     .label = "Imposta netta",
     .byDefault = true,
     .slipFigure = [](const Payslip& p) { return euros(p.netta); }},
    {.id = "BustaNetto",
     .caption = "Netto annuo",
     .label = "Netto annuo",
     .byDefault = true,
     .slipFigure = [](const Payslip& p) { return euros(p.netto); }},
};

} // namespace

std::span<const QuestionType> irpefQuestions()
{
    return kIrpef;
}

std::span<const QuestionType> payslipQuestions()
{
    return kPayslip;
}

std::span<const QuestionType> questionsOf(SheetKind kind)
{
    return kind == SheetKind::Payslip ? payslipQuestions() : irpefQuestions();
}

std::vector<bool> askedByDefault(std::span<const QuestionType> questions)
{
    std::vector<bool> asked;
    for (const QuestionType& q : questions)
        asked.push_back(q.byDefault);
    return asked;
}

} // namespace tax
