#include "tax/payslip_text.h"

#include "tax/curve.h"

#include <utility>

namespace tax {

namespace {

// value / 10000 with its four decimals: "0,6153".
std::string fourDecimals(std::int64_t value, const Locale& locale)
{
    std::string decimals = std::to_string(value % 10000);
    decimals.insert(0, 4 - decimals.size(), '0');
    return std::to_string(value / 10000) + locale.decimal + decimals;
}

class Writer
{
public:
    Writer(const Payslip& slip, const PayslipRules& rules, const Locale& locale)
        : p_(slip), rules_(rules), locale_(locale)
    {
    }

    std::vector<PayslipLine> lines()
    {
        ral();
        contributi();
        money("Reddito imponibile", p_.imponibile, "art. 51 TUIR: RAL meno i contributi", {});
        lorda();
        detrazione();
        if (rules_.ulteriore.importo > 0) {
            ulteriore();
        }
        netta();
        integrativo();
        if (rules_.somma.limite > 0) {
            somma();
        }
        if (p_.input.region) {
            regionale();
        }
        if (p_.input.comunale > 0) {
            comunale();
        }
        netto();
        return std::move(lines_);
    }

private:
    std::string eur(Cents v) const { return euroText(double(v) / 100.0, locale_); }
    std::string lim(Cents v) const { return limitText(double(v) / 100.0, locale_); }
    std::string pct(Ppm v) const { return percentText(v, locale_); }
    std::string days(Cents whole, Cents shown) const
    {
        return "per " + std::to_string(p_.input.giorni) + " giorni su 365: " + eur(whole) + " × " +
               std::to_string(p_.input.giorni) + " / 365 = " + eur(shown);
    }
    bool partYear() const { return p_.input.giorni < 365; }

    void money(std::string label, Cents v, std::string source, std::vector<std::string> details)
    {
        lines_.push_back({std::move(label), eur(v), double(v) / 100.0, false, std::move(source),
                          std::move(details)});
    }
    void rate(std::string label, double fraction, std::string source)
    {
        lines_.push_back({std::move(label),
                          rateText(fraction, locale_),
                          fraction * 100.0,
                          true,
                          std::move(source),
                          {}});
    }
    std::string slices(const CentSlices& s, std::size_t i) const
    {
        const CentSlice& x = s.slice[i];
        return "da " + lim(x.from) + " a " + lim(x.from + x.part) + ": " + eur(x.part) + " × " +
               pct(x.rate) + " = " + eur(x.tax);
    }

    void ral()
    {
        const int m = p_.input.mensilita;
        std::vector<std::string> d{std::to_string(m) + " mensilità da " + eur(p_.mensile)};
        if (partYear()) {
            d.push_back(std::to_string(p_.input.giorni) + " giorni di lavoro su 365");
        }
        money("RAL", p_.input.ral, "retribuzione annua lorda", std::move(d));
    }

    void contributi()
    {
        const auto& c = rules_.contributi;
        const auto& e = rules_.esonero;
        std::vector<std::string> d;
        const std::string mensile = "retribuzione mensile " + eur(p_.mensile);
        if (p_.esonero > 0) {
            const Cents soglia =
                p_.esonero == e.punti1 && p_.input.ral <= e.mensile1 * p_.input.mensilita
                    ? e.mensile1
                    : e.mensile2;
            d.push_back("esonero di " + pointsText(p_.esonero, locale_) + " (" + e.fonte +
                        "): " + mensile + ", non oltre " + lim(soglia) + " €");
            d.push_back("12 mensilità ordinarie: " + eur(p_.ordinarie) + " × " +
                        pct(c.aliquota - p_.esonero) + " = " + eur(p_.contributiOrdinari));
            d.push_back(std::string(p_.input.mensilita == 13 ? "tredicesima: "
                                                             : "tredicesima e quattordicesima: ") +
                        eur(p_.aggiuntive) + " × " + pct(c.aliquota) +
                        " (senza esonero) = " + eur(p_.contributiAggiuntive));
        } else {
            if (e.punti1 > 0 || e.punti2 > 0) {
                d.push_back("nessun esonero (" + e.fonte + "): " + mensile + ", oltre " +
                            lim(std::max(e.mensile1, e.mensile2)) + " €");
            }
            d.push_back(pct(c.aliquota) + " di " + eur(p_.input.ral) + " = " +
                        eur(p_.contributiOrdinari));
        }
        if (p_.contributiSoglia > 0 || p_.input.ral > c.soglia) {
            d.push_back(pct(c.aggiuntiva) + " oltre " + lim(c.soglia) +
                        " €: " + eur(p_.input.ral - c.soglia) + " × " + pct(c.aggiuntiva) + " = " +
                        eur(p_.contributiSoglia));
        }
        money("Contributi INPS", p_.contributi, c.fonte, std::move(d));
    }

    void lorda()
    {
        std::vector<std::string> d;
        for (std::size_t i = 0; i < p_.lorda.count; ++i) {
            d.push_back(slices(p_.lorda, i));
        }
        money("Imposta lorda", p_.lorda.total, rules_.fonteScaglioni + ", " + rules_.tabella,
              std::move(d));
    }

    void detrazione()
    {
        const auto& x = rules_.detrazione;
        const Cents r = p_.imponibile;
        std::vector<std::string> d;
        const std::string rapporto = fourDecimals(p_.rapporto, locale_);
        switch (p_.fascia) {
        case 1:
            d.push_back("reddito fino a " + lim(x.limite1) + " €: " + eur(x.importo));
            break;
        case 2:
            d.push_back(lim(x.base) + " € + " + lim(x.aumento) + " € × (" + lim(x.limite2) + " − " +
                        eur(r) + ") / " + lim(x.limite2 - x.limite1) + " = " + lim(x.base) +
                        " € + " + lim(x.aumento) + " € × " + rapporto + " = " +
                        eur(p_.detrazioneAnno));
            break;
        case 3:
            d.push_back(lim(x.base) + " € × (" + lim(x.limite3) + " − " + eur(r) + ") / " +
                        lim(x.limite3 - x.limite2) + " = " + lim(x.base) + " € × " + rapporto +
                        " = " + eur(p_.detrazioneAnno));
            break;
        default:
            d.push_back("reddito oltre " + lim(x.limite3) + " €: nessuna detrazione");
            break;
        }
        if (p_.fascia == 2 || p_.fascia == 3) {
            d.push_back("il rapporto si prende alle prime quattro cifre decimali");
        }
        if (partYear() && p_.detrazioneAnno > 0) {
            d.push_back(
                days(p_.detrazioneAnno, timesRatio(p_.detrazioneAnno, p_.input.giorni, 365)));
        }
        if (p_.minimo) {
            d.push_back("mai meno di " + eur(x.minimo) + ": " + eur(x.minimo));
        }
        if (p_.maggiorazione > 0) {
            d.push_back("+ " + eur(p_.maggiorazione) + " per un reddito oltre " + lim(x.da) +
                        " € e fino a " + lim(x.a) + " € (c. 1.1), per intero");
        }
        money("Detrazione per lavoro dipendente", p_.detrazione, x.fonte, std::move(d));
    }

    void ulteriore()
    {
        const auto& u = rules_.ulteriore;
        const Cents r = p_.imponibile;
        std::vector<std::string> d;
        if (r <= u.da) {
            d.push_back("reddito fino a " + lim(u.da) + " €: non spetta");
        } else if (r <= u.pieno) {
            d.push_back("reddito oltre " + lim(u.da) + " € e fino a " + lim(u.pieno) +
                        " €: " + eur(u.importo));
        } else if (r <= u.a) {
            d.push_back(lim(u.importo) + " € × (" + lim(u.a) + " − " + eur(r) + ") / " +
                        lim(u.a - u.pieno) + " = " + eur(p_.ulterioreAnno));
        } else {
            d.push_back("reddito oltre " + lim(u.a) + " €: non spetta");
        }
        if (partYear() && p_.ulterioreAnno > 0) {
            d.push_back(days(p_.ulterioreAnno, p_.ulteriore));
        }
        money("Ulteriore detrazione", p_.ulteriore, u.fonte, std::move(d));
    }

    void netta()
    {
        std::string sum = eur(p_.lorda.total) + " − " + eur(p_.detrazione);
        if (rules_.ulteriore.importo > 0) {
            sum += " − " + eur(p_.ulteriore);
        }
        std::vector<std::string> d{sum + (p_.nonUsate > 0 ? ", sotto 0: " : " = ") + eur(p_.netta)};
        if (p_.nonUsate > 0) {
            d.push_back("detrazioni non usate: " + eur(p_.nonUsate) +
                        " (l'imposta lorda non basta)");
        }
        if (p_.oneriRidotti) {
            d.push_back("oltre " + lim(rules_.oneri.soglia) +
                        " € le detrazioni per oneri calano di " + eur(rules_.oneri.riduzione) +
                        " (" + rules_.oneri.fonte + "): questo lavoratore non ne ha");
        }
        money("Imposta netta", p_.netta, "imposta lorda − detrazioni, mai sotto 0", std::move(d));
    }

    void integrativo()
    {
        const auto& t = rules_.integrativo;
        const std::string lorda = "l'imposta lorda (" + eur(p_.lorda.total) + ")";
        std::vector<std::string> d;
        switch (p_.integrativo) {
        case Integrativo::Spetta:
            d.push_back("reddito fino a " + lim(t.limite) + " € e " + lorda +
                        " oltre la detrazione meno " + lim(t.riduzione) + " € (" +
                        eur(p_.sogliaIntegrativo) + "): " + eur(t.importo));
            if (partYear()) {
                d.push_back(days(t.importo, p_.trattamento));
            }
            break;
        case Integrativo::Incapiente:
            d.push_back(lorda + " non supera la detrazione meno " + lim(t.riduzione) + " € (" +
                        eur(p_.sogliaIntegrativo) + "): non spetta");
            break;
        case Integrativo::DetrazioniBasse:
            d.push_back("da " + lim(t.limite) + " a " + lim(t.limiteEsteso) +
                        " € spetta solo se le detrazioni superano l'imposta lorda: qui la "
                        "detrazione per lavoro dipendente (" +
                        eur(p_.sogliaIntegrativo) + ") resta sotto " + lorda +
                        ", e questo lavoratore non ne ha altre");
            break;
        case Integrativo::EstesoSpetta:
            d.push_back("da " + lim(t.limite) + " a " + lim(t.limiteEsteso) +
                        " €: le detrazioni (" + eur(p_.sogliaIntegrativo) + ") superano " + lorda +
                        ": la differenza, al massimo " + eur(t.importo));
            break;
        case Integrativo::Oltre:
            d.push_back("reddito oltre " + lim(t.limiteEsteso) + " €: non spetta");
            break;
        case Integrativo::NonInVigore:
            d.push_back("non previsto per il " + std::to_string(rules_.anno));
            break;
        }
        money("Trattamento integrativo", p_.trattamento, t.fonte, std::move(d));
    }

    void somma()
    {
        const auto& s = rules_.somma;
        std::vector<std::string> d;
        if (!p_.sommaSpetta) {
            d.push_back("reddito oltre " + lim(s.limite) + " €: non spetta");
        } else {
            if (partYear()) {
                d.push_back("reddito di lavoro riportato all'anno: " + eur(p_.imponibile) +
                            " × 365 / " + std::to_string(p_.input.giorni) + " = " +
                            eur(p_.redditoAnnuo));
            }
            const Cents annuo = partYear() ? p_.redditoAnnuo : p_.imponibile;
            const std::string fascia =
                p_.sommaAliquota == s.aliquota1 ? "fino a " + lim(s.soglia1) + " €"
                : p_.sommaAliquota == s.aliquota2
                    ? "oltre " + lim(s.soglia1) + " € e fino a " + lim(s.soglia2) + " €"
                    : "oltre " + lim(s.soglia2) + " €";
            d.push_back("reddito di lavoro " + fascia + " (" + eur(annuo) +
                        "): " + pct(p_.sommaAliquota) + " dell'intero reddito, " +
                        eur(p_.imponibile) + " × " + pct(p_.sommaAliquota) + " = " + eur(p_.somma));
        }
        money("Somma esente", p_.somma, s.fonte, std::move(d));
    }

    void regionale()
    {
        std::vector<std::string> d;
        if (p_.netta == 0) {
            d.push_back("non dovuta: l'IRPEF netta è 0");
        }
        for (std::size_t i = 0; i < p_.regionale.count; ++i) {
            d.push_back(slices(p_.regionale, i));
        }
        money("Addizionale regionale", p_.regionale.total,
              p_.input.region->nome + ": " + p_.input.region->legge, std::move(d));
    }

    void comunale()
    {
        std::vector<std::string> d;
        const Cents soglia = p_.input.sogliaComunale;
        if (p_.netta == 0) {
            d.push_back("non dovuta: l'IRPEF netta è 0");
        } else if (p_.imponibile <= soglia) {
            d.push_back("reddito non oltre la soglia di esenzione (" + eur(soglia) +
                        "): non dovuta");
        } else {
            d.push_back(pct(p_.input.comunale) + " dell'intero reddito" +
                        (soglia > 0 ? " (oltre la soglia di " + eur(soglia) + ")" : std::string()) +
                        ": " + eur(p_.imponibile) + " × " + pct(p_.input.comunale) + " = " +
                        eur(p_.comunale));
        }
        money("Addizionale comunale", p_.comunale, rules_.comunale.fonte, std::move(d));
    }

    void netto()
    {
        std::string sum = eur(p_.input.ral) + " − " + eur(p_.contributi) + " − " + eur(p_.netta);
        if (p_.input.region) {
            sum += " − " + eur(p_.regionale.total);
        }
        if (p_.input.comunale > 0) {
            sum += " − " + eur(p_.comunale);
        }
        sum += " + " + eur(p_.trattamento);
        if (rules_.somma.limite > 0) {
            sum += " + " + eur(p_.somma);
        }
        money("Netto annuo", p_.netto,
              "RAL − contributi − imposte + trattamento integrativo + somma esente",
              {sum + " = " + eur(p_.netto)});
        money("Netto mensile", p_.nettoMensile,
              "netto annuo ÷ " + std::to_string(p_.input.mensilita) + " mensilità", {});
        const Cents ral = p_.input.ral;
        const Cents imposte = p_.netta + p_.regionale.total + p_.comunale;
        rate("Aliquota media sul RAL", ral > 0 ? double(imposte) / double(ral) : 0.0,
             "(IRPEF netta + addizionali) ÷ RAL");
        rate("(RAL − netto) / RAL", ral > 0 ? double(ral - p_.netto) / double(ral) : 0.0,
             "quanto del lordo non arriva al lavoratore");
    }

    const Payslip& p_;
    const PayslipRules& rules_;
    const Locale& locale_;
    std::vector<PayslipLine> lines_;
};

} // namespace

std::string pointsText(Ppm rate, const Locale& locale)
{
    std::string text = percentText(rate, locale);
    text.resize(text.size() - 2);
    return text + (rate == kWholeRate / 100 ? " punto" : " punti");
}

std::string percentText(Ppm rate, const Locale& locale)
{
    // A millionth is a ten-thousandth of a percent.
    std::string out = fourDecimals(rate, locale);
    while (out.back() == '0') {
        out.pop_back();
    }
    if (out.ends_with(locale.decimal)) {
        out.resize(out.size() - locale.decimal.size());
    }
    return out + " %";
}

std::vector<PayslipLine> payslipLines(const Payslip& slip, const PayslipRules& rules,
                                      const Locale& locale)
{
    return Writer(slip, rules, locale).lines();
}

Marginal marginalOf(const PayslipRules& rules, const PayslipInput& input)
{
    PayslipInput more = input;
    more.ral = std::min(input.ral + kMarginalStep, kMaxPayslipCents);
    const Cents step = more.ral - input.ral;
    if (step == 0) {
        return {};
    }
    const Cents kept = nettoOf(rules, more) - nettoOf(rules, input);
    return {kept * kMarginalStep / step, 1.0 - double(kept) / double(step)};
}

std::string marginalText(const Marginal& marginal, const Locale& locale)
{
    return "Di 100 € lordi in più restano " + euroText(double(marginal.kept) / 100.0, locale) +
           " (aliquota marginale effettiva " + rateText(marginal.rate, locale) + ")";
}

std::string payslipLinesText(const std::vector<PayslipLine>& lines, const Locale& locale)
{
    std::string out = "Voce\tValore\tUnità\tFonte\tCalcolo\n";
    for (const PayslipLine& line : lines) {
        out += line.label + '\t' + formatText("%.2f", {line.number}, locale) + '\t' +
               (line.rate ? "%" : "€") + '\t' + line.source + "\t\n";
        for (const std::string& detail : line.details) {
            out += "\t\t\t\t" + detail + '\n';
        }
    }
    return out;
}

} // namespace tax
