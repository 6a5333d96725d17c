#include "tax/payslip.h"

#include <algorithm>
#include <string>

namespace tax {

namespace {

constexpr int kDaysOfYear = 365;
constexpr std::int64_t kRatioUnit = 10000; // the law's ratios to four decimals

void checkInput(const PayslipInput& in)
{
    if (in.ral < 0 || in.ral > kMaxPayslipCents) {
        throw Error("RAL fuori da 0-10.000.000 €");
    }
    if (in.mensilita < 13 || in.mensilita > 14) {
        throw Error("Mensilità " + std::to_string(in.mensilita) + ": sono 13 o 14");
    }
    if (in.giorni < 1 || in.giorni > kDaysOfYear) {
        throw Error("Giorni di lavoro " + std::to_string(in.giorni) + ": vanno da 1 a 365");
    }
    if (in.comunale < 0 || in.comunale > kWholeRate || in.sogliaComunale < 0 ||
        in.sogliaComunale > kMaxPayslipCents) {
        throw Error("Addizionale comunale fuori dai limiti");
    }
}

// The art. 13 ratio (limit − income) / width, truncated to four decimals.
int ratio4(Cents limit, Cents income, Cents width)
{
    return int((limit - income) * kRatioUnit / width);
}

void contributions(const PayslipRules& rules, Payslip& p)
{
    const auto& c = rules.contributi;
    const auto& e = rules.esonero;
    const Cents ral = p.input.ral;
    const int m = p.input.mensilita;
    p.mensile = timesRatio(ral, 1, m);
    // RAL / m <= soglia, exactly.
    if (e.punti1 > 0 && ral <= e.mensile1 * m) {
        p.esonero = e.punti1;
    } else if (e.punti2 > 0 && ral <= e.mensile2 * m) {
        p.esonero = e.punti2;
    }
    if (p.esonero > 0) {
        p.ordinarie = timesRatio(ral, 12, m);
        p.aggiuntive = ral - p.ordinarie;
        p.contributiOrdinari = timesRate(p.ordinarie, c.aliquota - p.esonero);
        p.contributiAggiuntive = timesRate(p.aggiuntive, c.aliquota);
    } else {
        p.ordinarie = ral;
        p.contributiOrdinari = timesRate(ral, c.aliquota);
    }
    if (ral > c.soglia) {
        p.contributiSoglia = timesRate(ral - c.soglia, c.aggiuntiva);
    }
    p.contributi = p.contributiOrdinari + p.contributiAggiuntive + p.contributiSoglia;
    p.imponibile = std::max<Cents>(0, ral - p.contributi);
}

void detractions(const PayslipRules& rules, Payslip& p)
{
    const auto& d = rules.detrazione;
    const Cents r = p.imponibile;
    const int g = p.input.giorni;
    if (r <= d.limite1) {
        p.fascia = 1;
        p.detrazioneAnno = d.importo;
    } else if (r <= d.limite2) {
        p.fascia = 2;
        p.rapporto = ratio4(d.limite2, r, d.limite2 - d.limite1);
        p.detrazioneAnno = d.base + timesRatio(d.aumento, p.rapporto, kRatioUnit);
    } else if (r <= d.limite3) {
        p.fascia = 3;
        p.rapporto = ratio4(d.limite3, r, d.limite3 - d.limite2);
        p.detrazioneAnno = timesRatio(d.base, p.rapporto, kRatioUnit);
    } else {
        p.fascia = 4;
    }
    p.detrazioneGiorni = timesRatio(p.detrazioneAnno, g, kDaysOfYear);
    if (p.fascia == 1 && p.detrazioneAnno > 0 && p.detrazioneGiorni < d.minimo) {
        p.minimo = true;
        p.detrazioneGiorni = d.minimo;
    }
    if (d.maggiorazione > 0 && r > d.da && r <= d.a) {
        p.maggiorazione = d.maggiorazione;
    }
    p.detrazione = p.detrazioneGiorni + p.maggiorazione;

    const auto& u = rules.ulteriore;
    if (u.importo > 0 && r > u.da) {
        if (r <= u.pieno) {
            p.ulterioreAnno = u.importo;
        } else if (r <= u.a) {
            p.ulterioreAnno = timesRatio(u.importo, u.a - r, u.a - u.pieno);
        }
    }
    p.ulteriore = timesRatio(p.ulterioreAnno, g, kDaysOfYear);

    const Cents all = p.detrazione + p.ulteriore;
    p.netta = std::max<Cents>(0, p.lorda.total - all);
    p.nonUsate = std::max<Cents>(0, all - p.lorda.total);
    p.oneriRidotti = rules.oneri.riduzione > 0 && r > rules.oneri.soglia;
}

void integrativo(const PayslipRules& rules, Payslip& p)
{
    const auto& t = rules.integrativo;
    const Cents r = p.imponibile;
    const Cents lorda = p.lorda.total;
    if (t.importo == 0) {
        p.integrativo = Integrativo::NonInVigore;
    } else if (r <= t.limite) {
        // The detraction of c. 1 alone: the increase of c. 1.1 is not part of it.
        p.sogliaIntegrativo =
            p.detrazioneGiorni - timesRatio(t.riduzione, p.input.giorni, kDaysOfYear);
        if (lorda > p.sogliaIntegrativo) {
            p.integrativo = Integrativo::Spetta;
            p.trattamento = timesRatio(t.importo, p.input.giorni, kDaysOfYear);
        } else {
            p.integrativo = Integrativo::Incapiente;
        }
    } else if (r <= t.limiteEsteso) {
        // Of the detractions the law counts here this worker has the art. 13 one alone.
        p.sogliaIntegrativo = p.detrazioneGiorni;
        if (p.detrazioneGiorni > lorda) {
            p.integrativo = Integrativo::EstesoSpetta;
            p.trattamento = std::min(t.importo, p.detrazioneGiorni - lorda);
        } else {
            p.integrativo = Integrativo::DetrazioniBasse;
        }
    } else {
        p.integrativo = Integrativo::Oltre;
    }
}

void somma(const PayslipRules& rules, Payslip& p)
{
    const auto& s = rules.somma;
    const Cents r = p.imponibile;
    const int g = p.input.giorni;
    if (s.limite == 0 || r > s.limite) {
        return;
    }
    p.sommaSpetta = true;
    p.redditoAnnuo = timesRatio(r, kDaysOfYear, g);
    // The income brought to a year, r × 365 / g, against each threshold exactly.
    if (r * kDaysOfYear <= s.soglia1 * g) {
        p.sommaAliquota = s.aliquota1;
    } else if (r * kDaysOfYear <= s.soglia2 * g) {
        p.sommaAliquota = s.aliquota2;
    } else {
        p.sommaAliquota = s.aliquota3;
    }
    p.somma = timesRate(r, p.sommaAliquota);
}

} // namespace

Cents timesRatio(Cents v, std::int64_t num, std::int64_t den)
{
    // Half away from zero, for the net pay of a rule set that takes more than the pay.
    return roundedQuotient(v * num, den);
}

Payslip computePayslip(const PayslipRules& rules, const PayslipInput& input)
{
    checkInput(input);
    Payslip p;
    p.input = input;
    contributions(rules, p);
    p.lorda = walkCents(rules.scaglioni, p.imponibile);
    detractions(rules, p);
    integrativo(rules, p);
    somma(rules, p);
    // The surcharges are due only where the net IRPEF is.
    if (p.netta > 0) {
        if (input.region) {
            p.regionale = walkCents(input.region->scaglioni, p.imponibile);
        }
        if (input.comunale > 0 && p.imponibile > input.sogliaComunale) {
            p.comunale = timesRate(p.imponibile, input.comunale);
        }
    }
    p.netto = input.ral - p.contributi - p.netta - p.regionale.total - p.comunale + p.trattamento +
              p.somma;
    p.nettoMensile = timesRatio(p.netto, 1, input.mensilita);
    return p;
}

Cents nettoOf(const PayslipRules& rules, const PayslipInput& input)
{
    return computePayslip(rules, input).netto;
}

} // namespace tax
