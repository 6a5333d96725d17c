// The pay slip's rule files: the shipped ones hold the figures of the laws they name, each read
// whole under either decimal separator; a file with a key missing, empty, no number, out of
// range or out of order is not used, and its notice names the key; the same for the region files.

#include "tax/payslip_rules.h"
#include "tax/textfile.h"
#include "tests/tax/payslip_rules_fixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string shippedText(int anno)
{
    return *tax::readTextFile(kRulesFolder / ("Busta paga " + std::to_string(anno) + ".ini"));
}

// The year's figures as their sources give them (data/bustapaga/Fonti.txt).
struct YearFigures
{
    int anno;
    double soglia;         // INPS: the first pensionable bracket
    double punti1, punti2; // L. 213/2023, c. 15 (2024 only)
    double ulteriore;      // L. 207/2024, c. 6 (from 2025)
    double sommaLimite;    // L. 207/2024, c. 4 (from 2025)
    double oneriRiduzione; // L. 199/2025, c. 4 (2026)
    double secondRate;     // the tabelle/ file: 35 % then 33 % in 2026
};

constexpr YearFigures kYears[] = {
    {2024, 55008, 0.07, 0.06, 0, 0, 0, 0.35},
    {2025, 55448, 0, 0, 1000, 20000, 0, 0.35},
    {2026, 56224, 0, 0, 1000, 20000, 440, 0.33},
};

TEST(PayslipRules, ShippedYearsHoldTheirLawsFigures)
{
    for (const YearFigures& y : kYears) {
        SCOPED_TRACE(y.anno);
        const tax::PayslipRules& r = shippedRules(y.anno);
        EXPECT_EQ(r.tabella, "IRPEF " + std::to_string(y.anno));
        EXPECT_EQ(r.contributi.aliquota, 91900);
        EXPECT_EQ(r.contributi.aggiuntiva, 10000);
        EXPECT_EQ(r.contributi.soglia, cents(y.soglia));
        EXPECT_EQ(r.esonero.punti1, std::llround(y.punti1 * 1e6));
        EXPECT_EQ(r.esonero.punti2, std::llround(y.punti2 * 1e6));
        if (y.punti1 > 0) {
            EXPECT_EQ(r.esonero.mensile1, cents(1923));
            EXPECT_EQ(r.esonero.mensile2, cents(2692));
        }
        const auto& d = r.detrazione;
        EXPECT_EQ(std::vector<tax::Cents>({d.importo, d.minimo, d.limite1, d.base, d.aumento,
                                           d.limite2, d.limite3, d.maggiorazione, d.da, d.a}),
                  std::vector<tax::Cents>({cents(1955), cents(690), cents(15000), cents(1910),
                                           cents(1190), cents(28000), cents(50000), cents(65),
                                           cents(25000), cents(35000)}));
        EXPECT_EQ(r.ulteriore.importo, cents(y.ulteriore));
        if (y.ulteriore > 0) {
            EXPECT_EQ(r.ulteriore.da, cents(20000));
            EXPECT_EQ(r.ulteriore.pieno, cents(32000));
            EXPECT_EQ(r.ulteriore.a, cents(40000));
        }
        EXPECT_EQ(r.integrativo.importo, cents(1200));
        EXPECT_EQ(r.integrativo.limite, cents(15000));
        EXPECT_EQ(r.integrativo.riduzione, cents(75));
        EXPECT_EQ(r.integrativo.limiteEsteso, cents(28000));
        EXPECT_EQ(r.somma.limite, cents(y.sommaLimite));
        if (y.sommaLimite > 0) {
            EXPECT_EQ(r.somma.soglia1, cents(8500));
            EXPECT_EQ(r.somma.aliquota1, 71000);
            EXPECT_EQ(r.somma.soglia2, cents(15000));
            EXPECT_EQ(r.somma.aliquota2, 53000);
            EXPECT_EQ(r.somma.aliquota3, 48000);
        }
        EXPECT_EQ(r.oneri.riduzione, cents(y.oneriRiduzione));
        EXPECT_EQ(r.scaglioni.limits,
                  std::vector<tax::Cents>({cents(28000), cents(50000), cents(10000000)}));
        EXPECT_EQ(r.scaglioni.rates,
                  std::vector<tax::Ppm>({230000, std::llround(y.secondRate * 1e6), 430000}));
        EXPECT_FALSE(r.contributi.fonte.empty());
        EXPECT_EQ(r.comunale.massima, 10000);
    }
}

TEST(PayslipRules, ShippedFilesReadUnderEitherSeparator)
{
    for (const tax::Locale& locale : {tax::kItalian, tax::kPointDecimal}) {
        const tax::PayslipYears years = tax::readPayslipYears(kRulesFolder, kTablesFolder, locale);
        EXPECT_TRUE(years.notices.empty());
        ASSERT_EQ(years.years.size(), 3U);
        EXPECT_EQ(years.years[0].anno, 2024);
        EXPECT_EQ(years.years[2].anno, 2026);
        for (const int anno : {2024, 2025, 2026}) {
            const tax::RegionList regions = tax::readRegions(kRegionsFolder, anno, locale);
            EXPECT_TRUE(regions.notices.empty());
            ASSERT_EQ(regions.regions.size(), 2U);
            EXPECT_EQ(regions.regions[0].nome, "Emilia-Romagna");
            EXPECT_EQ(regions.regions[1].nome, "Lombardia");
        }
    }
}

// The regions' rates in hundredths of a percent, as their laws give them.
TEST(PayslipRules, ShippedRegionsHoldTheirLawsRates)
{
    const struct
    {
        const char* nome;
        int anno;
        std::vector<tax::Ppm> rates;
    } regions[] = {
        {"Emilia-Romagna", 2024, {13300, 19300, 20300, 22700}},
        {"Emilia-Romagna", 2025, {13300, 19300, 29300, 33300}},
        {"Emilia-Romagna", 2026, {13300, 19300, 27800, 33300}},
        {"Lombardia", 2024, {12300, 15800, 17200, 17300}},
        {"Lombardia", 2025, {12300, 15800, 17200, 17300}},
        {"Lombardia", 2026, {12300, 15800, 17200, 17300}},
    };
    for (const auto& region : regions) {
        SCOPED_TRACE(region.nome + std::to_string(region.anno));
        const tax::RegionRules r = shippedRegion(region.nome, region.anno);
        EXPECT_EQ(r.anno, region.anno);
        EXPECT_EQ(r.scaglioni.rates, region.rates);
        EXPECT_EQ(r.scaglioni.limits, std::vector<tax::Cents>({cents(15000), cents(28000),
                                                               cents(50000), cents(10000000)}));
        EXPECT_NE(r.legge.find("L.R."), std::string::npos);
    }
}

struct Broken
{
    int anno;           // the shipped file edited
    const char* from;   // a line of it
    const char* to;     // what it becomes ("" drops it)
    const char* reason; // the notice's reason
};

const Broken kBroken[] = {
    {2025, "Limite2=28000", "", "manca il valore di Limite2 nella sezione [Detrazione]"},
    {2025, "Fonte=INPS, Fondo pensioni lavoratori dipendenti; D.L. 384/1992, art. 3-ter",
     "Fonte=", "manca il valore di Fonte nella sezione [Contributi]"},
    {2025, "Importo=1955", "Importo=mille",
     "Importo nella sezione [Detrazione] vale \"mille\", che non è un numero"},
    {2025, "Aliquota=919E-4", "Aliquota=919E-2",
     "Aliquota nella sezione [Contributi] vale 9,19, fuori da 0-100 % (l'aliquota si scrive "
     "come frazione: 919E-4 = 9,19 %)"},
    {2025, "Minimo=690", "Minimo=-690",
     "Minimo nella sezione [Detrazione] vale -690: un importo va da 0 a 10.000.000 di euro"},
    {2025, "Anno=2025", "Anno=2025,5",
     "Anno nella sezione [Anno] vale 2025,5: un anno va scritto intero, da 2000 a 2100"},
    {2025, "Limite3=50000", "Limite3=20000",
     "Limite3 nella sezione [Detrazione] vale 20.000, non più di Limite2 (28.000): le soglie "
     "devono crescere"},
    {2025, "Pieno=32000", "Pieno=45000",
     "A nella sezione [UlterioreDetrazione] vale 40.000, non più di Pieno (45.000): le soglie "
     "devono crescere"},
    {2025, "Soglia2=15000", "Soglia2=8000",
     "Soglia2 nella sezione [SommaEsente] vale 8.000, non più di Soglia1 (8.500): le soglie "
     "devono crescere"},
    {2025, "[Oneri]", "[Altro]", "manca il valore di Fonte nella sezione [Oneri]"},
    {2024, "Punti1=7E-2", "Punti1=1E-1",
     "Punti1 nella sezione [Esonero] vale 0,1, più di Aliquota della sezione [Contributi] "
     "(0,0919)"},
    {2024, "Mensile1=1923", "Mensile1=0",
     "Mensile1 nella sezione [Esonero] vale 0: deve essere maggiore di 0"},
    {2024, "Mensile2=2692", "Mensile2=1900",
     "Mensile2 nella sezione [Esonero] vale 1.900, non più di Mensile1 (1.923): le soglie "
     "devono crescere"},
    {2026, "AliquotaMassima=1E-2", "AliquotaMassima=2",
     "AliquotaMassima nella sezione [Comunale] vale 2, fuori da 0-100 % (l'aliquota si scrive "
     "come frazione: 919E-4 = 9,19 %)"},
};

TEST(PayslipRules, BrokenFileIsNotUsedAndItsNoticeNamesTheKey)
{
    for (const Broken& b : kBroken) {
        SCOPED_TRACE(b.from);
        std::string text = shippedText(b.anno);
        const std::size_t at = text.find(b.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(b.from).size(), b.to);
        const tax::PayslipRulesResult read =
            tax::readPayslipRulesText(text, "prova.ini", kTablesFolder, tax::kItalian);
        EXPECT_FALSE(read.rules);
        EXPECT_EQ(read.notice, std::string("Regole \"prova.ini\" non usate: ") + b.reason + ".");
    }
}

TEST(PayslipRules, TableNamedMustBeATable)
{
    std::string text = shippedText(2025);
    text.replace(text.find("Tabella=IRPEF 2025.ini"), 22, "Tabella=IRPEF 2099.ini");
    const tax::PayslipRulesResult read =
        tax::readPayslipRulesText(text, "prova.ini", kTablesFolder, tax::kItalian);
    EXPECT_FALSE(read.rules);
    EXPECT_EQ(read.notice.rfind("Regole \"prova.ini\" non usate: Tabella nella sezione [Anno] "
                                "nomina \"IRPEF 2099.ini\": Tabella \"",
                                0),
              0U);
    EXPECT_NE(read.notice.find("IRPEF 2099.ini\" non usata: "), std::string::npos);
}

TEST(PayslipRules, MissingFileGivesANotice)
{
    const tax::PayslipRulesResult read =
        tax::readPayslipRules(kRulesFolder / "Busta paga 2099.ini", kTablesFolder, tax::kItalian);
    EXPECT_FALSE(read.rules);
    EXPECT_NE(read.notice.find("Busta paga 2099.ini\" non usate: "), std::string::npos);
}

TEST(PayslipRules, BrokenRegionFile)
{
    const std::string good =
        *tax::readTextFile(kRegionsFolder / "Addizionale regionale Lombardia 2025.ini");
    const struct
    {
        const char* from;
        const char* to;
        const char* notice;
    } cases[] = {
        {"Legge=L.R. 10/2003, art. 72, c. 1", "",
         "Addizionale regionale \"prova.ini\" non usata: manca il valore di Legge nella sezione "
         "[Fonte]."},
        {"Anno=2025", "Anno=duemila",
         "Addizionale regionale \"prova.ini\" non usata: Anno nella sezione [Fonte] vale "
         "\"duemila\", che non è un numero."},
        {"Aliquota2=158E-4", "",
         "Tabella \"prova.ini\" non usata: manca il valore di Aliquota2 nella sezione [Aliquote], "
         "ma c'è Aliquota3: la numerazione non ha salti."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        std::string text = good;
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        const tax::RegionRulesResult read =
            tax::readRegionRulesText(text, "prova.ini", tax::kItalian);
        EXPECT_FALSE(read.rules);
        EXPECT_EQ(read.notice, c.notice);
    }
}

// A rate is kept to the millionth; a finer one is rounded to it.
TEST(PayslipRules, RatesToTheMillionth)
{
    const tax::CentTable t = tax::centTable({{15000.006, 1e300}, {0.01234567, 0.5}});
    EXPECT_EQ(t.limits, std::vector<tax::Cents>({1500001, tax::kMaxPayslipCents}));
    EXPECT_EQ(t.rates, std::vector<tax::Ppm>({12346, 500000}));
}

} // namespace
