#include "tax/payslip_rules.h"

#include "tax/ini.h"
#include "tax/tablefile.h"
#include "tax/textfile.h"
#include "tax/visible.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <new>
#include <system_error>

namespace tax {

namespace {

constexpr IniKey kRuleKeys[] = {
    {"Anno", "Anno"},
    {"Anno", "Tabella"},
    {"Anno", "FonteScaglioni"},
    {"Contributi", "Fonte"},
    {"Contributi", "Aliquota"},
    {"Contributi", "AliquotaAggiuntiva"},
    {"Contributi", "SogliaAggiuntiva"},
    {"Esonero", "Fonte"},
    {"Esonero", "Punti1"},
    {"Esonero", "Mensile1"},
    {"Esonero", "Punti2"},
    {"Esonero", "Mensile2"},
    {"Detrazione", "Fonte"},
    {"Detrazione", "Importo"},
    {"Detrazione", "Minimo"},
    {"Detrazione", "Limite1"},
    {"Detrazione", "Base"},
    {"Detrazione", "Aumento"},
    {"Detrazione", "Limite2"},
    {"Detrazione", "Limite3"},
    {"Detrazione", "Maggiorazione"},
    {"Detrazione", "MaggiorazioneDa"},
    {"Detrazione", "MaggiorazioneA"},
    {"UlterioreDetrazione", "Fonte"},
    {"UlterioreDetrazione", "Importo"},
    {"UlterioreDetrazione", "Da"},
    {"UlterioreDetrazione", "Pieno"},
    {"UlterioreDetrazione", "A"},
    {"TrattamentoIntegrativo", "Fonte"},
    {"TrattamentoIntegrativo", "Importo"},
    {"TrattamentoIntegrativo", "Limite"},
    {"TrattamentoIntegrativo", "Riduzione"},
    {"TrattamentoIntegrativo", "LimiteEsteso"},
    {"SommaEsente", "Fonte"},
    {"SommaEsente", "Limite"},
    {"SommaEsente", "Soglia1"},
    {"SommaEsente", "Aliquota1"},
    {"SommaEsente", "Soglia2"},
    {"SommaEsente", "Aliquota2"},
    {"SommaEsente", "Aliquota3"},
    {"Oneri", "Fonte"},
    {"Oneri", "Soglia"},
    {"Oneri", "Riduzione"},
    {"Comunale", "Fonte"},
    {"Comunale", "AliquotaMassima"},
    // A region file's own keys, besides those of its table.
    {"Tabella", "Nome"},
    {"Fonte", "Anno"},
    {"Fonte", "Legge"},
};

// Why a file is not used; the notice's reason.
struct NotUsed
{
    std::string reason;
};

std::string keyName(std::string_view section, std::string_view key)
{
    return std::string(key) + " nella sezione [" + std::string(section) + "]";
}

// The values of one file, each checked as it is taken.
class Reader
{
public:
    Reader(const IniDocument& doc, const Locale& locale) : doc_(doc), locale_(locale) {}

    std::string text(std::string_view section, std::string_view key) const
    {
        std::string value = visibleText(doc_.value(section, key));
        if (value.empty()) {
            throw NotUsed{"manca il valore di " + keyName(section, key)};
        }
        return value;
    }

    double number(std::string_view section, std::string_view key) const
    {
        const std::string value = text(section, key);
        const std::optional<double> v = tryParseStrict(value, locale_);
        if (!v) {
            throw NotUsed{keyName(section, key) + " vale \"" + value + "\", che non è un numero"};
        }
        return *v;
    }

    // Euros from 0 to ten million, kept in cents.
    Cents euros(std::string_view section, std::string_view key) const
    {
        const double v = number(section, key);
        if (!(v >= 0.0 && v * 100.0 <= double(kMaxPayslipCents))) {
            throw NotUsed{keyName(section, key) + " vale " + floatToStr(v, locale_) +
                          ": un importo va da 0 a 10.000.000 di euro"};
        }
        return std::llround(v * 100.0);
    }

    // A fraction from 0 to 1, kept in millionths.
    Ppm rate(std::string_view section, std::string_view key) const
    {
        const double v = number(section, key);
        if (!(v >= 0.0 && v <= 1.0)) {
            throw NotUsed{keyName(section, key) + " vale " + floatToStr(v, locale_) +
                          ", fuori da 0-100 % (l'aliquota si scrive come frazione: 919E-4 = "
                          "9,19 %)"};
        }
        return std::llround(v * double(kWholeRate));
    }

    int year(std::string_view section, std::string_view key) const
    {
        const double v = number(section, key);
        if (!(v >= 2000.0 && v <= 2100.0 && v == std::floor(v))) {
            throw NotUsed{keyName(section, key) + " vale " + floatToStr(v, locale_) +
                          ": un anno va scritto intero, da 2000 a 2100"};
        }
        return int(v);
    }

    void positive(std::string_view section, std::string_view key, Cents value) const
    {
        if (value <= 0) {
            throw NotUsed{keyName(section, key) + " vale 0: deve essere maggiore di 0"};
        }
    }

    // `later` must be above `earlier` (both keys of `section`).
    void rising(std::string_view section, std::string_view earlierKey, Cents earlier,
                std::string_view laterKey, Cents later) const
    {
        if (later <= earlier) {
            throw NotUsed{keyName(section, laterKey) + " vale " + money(later) + ", non più di " +
                          std::string(earlierKey) + " (" + money(earlier) +
                          "): le soglie devono crescere"};
        }
    }

    void notAbove(std::string_view section, std::string_view key, Ppm value, std::string_view what,
                  Ppm most) const
    {
        if (value > most) {
            throw NotUsed{keyName(section, key) + " vale " + rateText(value) + ", più di " +
                          std::string(what) + " (" + rateText(most) + ")"};
        }
    }

private:
    std::string money(Cents v) const { return limitText(double(v) / 100.0, locale_); }
    std::string rateText(Ppm v) const
    {
        return floatToStr(double(v) / double(kWholeRate), locale_);
    }

    const IniDocument& doc_;
    const Locale& locale_;
};

void readContributi(const Reader& r, PayslipRules& rules)
{
    constexpr std::string_view s = "Contributi";
    auto& c = rules.contributi;
    c.fonte = r.text(s, "Fonte");
    c.aliquota = r.rate(s, "Aliquota");
    c.aggiuntiva = r.rate(s, "AliquotaAggiuntiva");
    c.soglia = r.euros(s, "SogliaAggiuntiva");
    constexpr std::string_view e = "Esonero";
    auto& x = rules.esonero;
    x.fonte = r.text(e, "Fonte");
    x.punti1 = r.rate(e, "Punti1");
    x.mensile1 = r.euros(e, "Mensile1");
    x.punti2 = r.rate(e, "Punti2");
    x.mensile2 = r.euros(e, "Mensile2");
    if (x.punti1 > 0) {
        r.notAbove(e, "Punti1", x.punti1, "Aliquota della sezione [Contributi]", c.aliquota);
        r.positive(e, "Mensile1", x.mensile1);
    }
    if (x.punti2 > 0) {
        r.notAbove(e, "Punti2", x.punti2, "Aliquota della sezione [Contributi]", c.aliquota);
        r.rising(e, "Mensile1", x.mensile1, "Mensile2", x.mensile2);
    }
}

void readDetrazioni(const Reader& r, PayslipRules& rules)
{
    constexpr std::string_view s = "Detrazione";
    auto& d = rules.detrazione;
    d.fonte = r.text(s, "Fonte");
    d.importo = r.euros(s, "Importo");
    d.minimo = r.euros(s, "Minimo");
    d.limite1 = r.euros(s, "Limite1");
    d.base = r.euros(s, "Base");
    d.aumento = r.euros(s, "Aumento");
    d.limite2 = r.euros(s, "Limite2");
    d.limite3 = r.euros(s, "Limite3");
    d.maggiorazione = r.euros(s, "Maggiorazione");
    d.da = r.euros(s, "MaggiorazioneDa");
    d.a = r.euros(s, "MaggiorazioneA");
    r.positive(s, "Limite1", d.limite1);
    r.rising(s, "Limite1", d.limite1, "Limite2", d.limite2);
    r.rising(s, "Limite2", d.limite2, "Limite3", d.limite3);
    if (d.maggiorazione > 0) {
        r.rising(s, "MaggiorazioneDa", d.da, "MaggiorazioneA", d.a);
    }

    constexpr std::string_view u = "UlterioreDetrazione";
    auto& x = rules.ulteriore;
    x.fonte = r.text(u, "Fonte");
    x.importo = r.euros(u, "Importo");
    x.da = r.euros(u, "Da");
    x.pieno = r.euros(u, "Pieno");
    x.a = r.euros(u, "A");
    if (x.importo > 0) {
        r.rising(u, "Da", x.da, "Pieno", x.pieno);
        r.rising(u, "Pieno", x.pieno, "A", x.a);
    }

    constexpr std::string_view t = "TrattamentoIntegrativo";
    auto& i = rules.integrativo;
    i.fonte = r.text(t, "Fonte");
    i.importo = r.euros(t, "Importo");
    i.limite = r.euros(t, "Limite");
    i.riduzione = r.euros(t, "Riduzione");
    i.limiteEsteso = r.euros(t, "LimiteEsteso");
    if (i.importo > 0 && i.limiteEsteso < i.limite) {
        r.rising(t, "Limite", i.limite, "LimiteEsteso", i.limiteEsteso);
    }

    constexpr std::string_view o = "Oneri";
    rules.oneri.fonte = r.text(o, "Fonte");
    rules.oneri.soglia = r.euros(o, "Soglia");
    rules.oneri.riduzione = r.euros(o, "Riduzione");
}

void readSomma(const Reader& r, PayslipRules& rules)
{
    constexpr std::string_view s = "SommaEsente";
    auto& x = rules.somma;
    x.fonte = r.text(s, "Fonte");
    x.limite = r.euros(s, "Limite");
    x.soglia1 = r.euros(s, "Soglia1");
    x.aliquota1 = r.rate(s, "Aliquota1");
    x.soglia2 = r.euros(s, "Soglia2");
    x.aliquota2 = r.rate(s, "Aliquota2");
    x.aliquota3 = r.rate(s, "Aliquota3");
    if (x.limite > 0) {
        r.positive(s, "Soglia1", x.soglia1);
        r.rising(s, "Soglia1", x.soglia1, "Soglia2", x.soglia2);
    }
    constexpr std::string_view c = "Comunale";
    rules.comunale.fonte = r.text(c, "Fonte");
    rules.comunale.massima = r.rate(c, "AliquotaMassima");
}

PayslipRules readRules(const IniDocument& doc, const std::filesystem::path& tablesFolder,
                       const Locale& locale)
{
    const Reader r(doc, locale);
    PayslipRules rules;
    rules.anno = r.year("Anno", "Anno");
    const std::string tableFile = r.text("Anno", "Tabella");
    rules.fonteScaglioni = r.text("Anno", "FonteScaglioni");
    readContributi(r, rules);
    readDetrazioni(r, rules);
    readSomma(r, rules);
    const TableFileResult table =
        readTableFile(tablesFolder / doc.value("Anno", "Tabella"), locale);
    if (!table.table) {
        // The table's notice ends a sentence of its own: this one ends it.
        std::string why = table.notice;
        if (!why.empty() && why.back() == '.') {
            why.pop_back();
        }
        throw NotUsed{keyName("Anno", "Tabella") + " nomina \"" + tableFile + "\": " + why};
    }
    rules.tabella = table.table->name;
    rules.scaglioni = centTable(table.table->table);
    return rules;
}

std::string rulesNotice(std::string_view shown, std::string_view reason)
{
    return "Regole \"" + std::string(shown) + "\" non usate: " + std::string(reason) + '.';
}

std::string regionNotice(std::string_view shown, std::string_view reason)
{
    return "Addizionale regionale \"" + std::string(shown) +
           "\" non usata: " + std::string(reason) + '.';
}

PayslipRulesResult rulesOf(std::string_view bytes, std::string_view shown,
                           const std::filesystem::path& tablesFolder, const Locale& locale)
{
    try {
        return {readRules(IniDocument::parse(bytes, kRuleKeys), tablesFolder, locale), {}};
    } catch (const NotUsed& e) {
        return {std::nullopt, rulesNotice(shown, e.reason)};
    }
}

RegionRulesResult regionOf(std::string_view bytes, const std::filesystem::path& name,
                           std::string_view shown, const Locale& locale)
{
    const TableFileResult table = readTableText(bytes, name, locale);
    if (!table.table) {
        return {std::nullopt, table.notice};
    }
    try {
        const IniDocument doc = IniDocument::parse(bytes, kRuleKeys);
        const Reader r(doc, locale);
        RegionRules region;
        region.nome = table.table->name;
        region.anno = r.year("Fonte", "Anno");
        region.legge = r.text("Fonte", "Legge");
        region.scaglioni = centTable(table.table->table);
        return {std::move(region), {}};
    } catch (const NotUsed& e) {
        return {std::nullopt, regionNotice(shown, e.reason)};
    }
}

// The bytes of a file, or the notice `failed` makes of why there are none.
template <typename Result, typename Notice>
std::optional<std::string> bytesOf(const std::filesystem::path& path, Result& result, Notice failed)
{
    try {
        std::optional<std::string> bytes = readTextFile(path);
        if (!bytes) {
            result.notice = failed(shownPath(path), std::generic_category().message(ENOENT));
        }
        return bytes;
    } catch (const std::bad_alloc&) {
        result.notice = failed(shownPath(path), "Not enough memory");
    } catch (const std::exception& e) {
        result.notice = failed(shownPath(path), e.what());
    }
    return std::nullopt;
}

} // namespace

CentTable centTable(const BracketTable& table)
{
    CentTable cents;
    for (const double limit : table.limits) {
        cents.limits.push_back(limit * 100.0 >= double(kMaxPayslipCents)
                                   ? kMaxPayslipCents
                                   : std::llround(limit * 100.0));
    }
    for (const double rate : table.rates) {
        cents.rates.push_back(std::llround(rate * double(kWholeRate)));
    }
    return cents;
}

PayslipRulesResult readPayslipRules(const std::filesystem::path& path,
                                    const std::filesystem::path& tablesFolder, const Locale& locale)
{
    PayslipRulesResult result;
    const std::optional<std::string> bytes = bytesOf(path, result, rulesNotice);
    return bytes ? rulesOf(*bytes, shownPath(path), tablesFolder, locale) : result;
}

PayslipRulesResult readPayslipRulesText(std::string_view bytes, std::string_view name,
                                        const std::filesystem::path& tablesFolder,
                                        const Locale& locale)
{
    return rulesOf(bytes, name, tablesFolder, locale);
}

RegionRulesResult readRegionRules(const std::filesystem::path& path, const Locale& locale)
{
    RegionRulesResult result;
    const std::optional<std::string> bytes = bytesOf(path, result, regionNotice);
    return bytes ? regionOf(*bytes, path, shownPath(path), locale) : result;
}

RegionRulesResult readRegionRulesText(std::string_view bytes, std::string_view name,
                                      const Locale& locale)
{
    return regionOf(bytes, std::filesystem::path(name), name, locale);
}

PayslipYears readPayslipYears(const std::filesystem::path& folder,
                              const std::filesystem::path& tablesFolder, const Locale& locale)
{
    PayslipYears years;
    for (const std::filesystem::path& file : listTableFiles(folder)) {
        PayslipRulesResult read = readPayslipRules(file, tablesFolder, locale);
        if (!read.rules) {
            years.notices.push_back(std::move(read.notice));
            continue;
        }
        const int anno = read.rules->anno;
        if (std::none_of(years.years.begin(), years.years.end(),
                         [anno](const PayslipRules& r) { return r.anno == anno; })) {
            years.years.push_back(std::move(*read.rules));
        }
    }
    return years;
}

RegionList readRegions(const std::filesystem::path& folder, int anno, const Locale& locale)
{
    RegionList list;
    for (const std::filesystem::path& file : listTableFiles(folder)) {
        RegionRulesResult read = readRegionRules(file, locale);
        if (!read.rules) {
            list.notices.push_back(std::move(read.notice));
        } else if (read.rules->anno == anno) {
            list.regions.push_back(std::move(*read.rules));
        }
    }
    std::sort(list.regions.begin(), list.regions.end(),
              [](const RegionRules& a, const RegionRules& b) { return a.nome < b.nome; });
    return list;
}

} // namespace tax
