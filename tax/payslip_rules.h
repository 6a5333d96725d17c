#pragma once

// The rules of the pay slip page, a file a year ("Busta paga 2025.ini" beside tabelle/) and a
// file a region and year for the regional surcharge, in the dialect of the table files (the
// profile-file rules of tax/ini.h, numbers as tax::tryParseStrict reads them): every key is
// required, and a file with a key missing or out of range is not used, with a notice naming the
// key. A rule the year does not have is given with amounts and rates of 0.
//
// Amounts are kept in cents and rates in millionths, so that every step of the slip is exact to
// the cent; a rate finer than a millionth is rounded to it.

#include "tax/brackets.h"
#include "tax/numbers.h"
#include "tax/slices.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tax {

// The largest amount a rule or an input may hold: ten million euros, the top limit of the tables.
inline constexpr Cents kMaxPayslipCents = 1000000000;

// The table's limits to the cent and rates to the millionth.
CentTable centTable(const BracketTable& table);

struct PayslipRules
{
    int anno = 0;
    std::string tabella;        // the bracket table's name, as the tabelle/ file gives it
    std::string fonteScaglioni; // the law of the brackets, a few words
    CentTable scaglioni;

    struct Contributi
    {
        std::string fonte;
        Ppm aliquota = 0;   // on the whole pay
        Ppm aggiuntiva = 0; // on the pay above soglia
        Cents soglia = 0;
    } contributi;

    // Points off the rate of the twelve ordinary months when the monthly pay is at most mensile1,
    // else at most mensile2; none when punti1 is 0.
    struct Esonero
    {
        std::string fonte;
        Ppm punti1 = 0;
        Cents mensile1 = 0;
        Ppm punti2 = 0;
        Cents mensile2 = 0;
    } esonero;

    // art. 13, c. 1 and 1.1 TUIR.
    struct Detrazione
    {
        std::string fonte;
        Cents importo = 0; // up to limite1, never below minimo
        Cents minimo = 0;
        Cents limite1 = 0;
        Cents base =
            0; // from limite1 to limite2, plus aumento × (limite2 − R) / (limite2 − limite1)
        Cents aumento = 0; // from limite2 to limite3, base × (limite3 − R) / (limite3 − limite2)
        Cents limite2 = 0;
        Cents limite3 = 0;
        Cents maggiorazione = 0; // above da and up to a, not in proportion to the days
        Cents da = 0;
        Cents a = 0;
    } detrazione;

    // The further detraction: importo above da up to pieno, then down to 0 at a; none at 0.
    struct Ulteriore
    {
        std::string fonte;
        Cents importo = 0;
        Cents da = 0;
        Cents pieno = 0;
        Cents a = 0;
    } ulteriore;

    // The trattamento integrativo up to limite when the gross tax exceeds the art. 13 detraction
    // less riduzione (both in proportion to the days); from limite to limiteEsteso only when the
    // detractions exceed the gross tax.
    struct Integrativo
    {
        std::string fonte;
        Cents importo = 0;
        Cents limite = 0;
        Cents riduzione = 0;
        Cents limiteEsteso = 0;
    } integrativo;

    // The tax-free sum up to limite: one rate on the whole employment income, chosen by that
    // income brought to a whole year; none when limite is 0.
    struct Somma
    {
        std::string fonte;
        Cents limite = 0;
        Cents soglia1 = 0;
        Ppm aliquota1 = 0;
        Cents soglia2 = 0;
        Ppm aliquota2 = 0;
        Ppm aliquota3 = 0;
    } somma;

    // Detractions for expenses cut by riduzione above soglia; this worker has none.
    struct Oneri
    {
        std::string fonte;
        Cents soglia = 0;
        Cents riduzione = 0;
    } oneri;

    struct Comunale
    {
        std::string fonte;
        Ppm massima = 0; // the highest municipal rate a user may type
    } comunale;
};

struct RegionRules
{
    std::string nome; // "Emilia-Romagna"
    int anno = 0;
    std::string legge; // the regional law, a few words
    CentTable scaglioni;
};

struct PayslipRulesResult
{
    std::optional<PayslipRules> rules; // empty when the file is not used
    std::string notice;                // why, naming the file and the key; else empty
};

struct RegionRulesResult
{
    std::optional<RegionRules> rules;
    std::string notice;
};

// A rules file; its bracket table is the file of tablesFolder the key Tabella names, read as
// tax::readTableFile reads it. A file that cannot be read, a key missing, empty, not a number
// where one is wanted, out of range or out of order: no rules and the notice.
PayslipRulesResult readPayslipRules(const std::filesystem::path& path,
                                    const std::filesystem::path& tablesFolder,
                                    const Locale& locale);
// The same for a file's bytes; `name` as the notice shows the file.
PayslipRulesResult readPayslipRulesText(std::string_view bytes, std::string_view name,
                                        const std::filesystem::path& tablesFolder,
                                        const Locale& locale);

// A regional surcharge file: the brackets as a table file gives them (tax/tablefile.h), and
// [Fonte] Anno= and Legge=.
RegionRulesResult readRegionRules(const std::filesystem::path& path, const Locale& locale);
RegionRulesResult readRegionRulesText(std::string_view bytes, std::string_view name,
                                      const Locale& locale);

// Every rules file of `folder` (*.ini in year order) that reads whole, and the notices of
// those that do not; two files of one year keep the first.
struct PayslipYears
{
    std::vector<PayslipRules> years;
    std::vector<std::string> notices;
};
PayslipYears readPayslipYears(const std::filesystem::path& folder,
                              const std::filesystem::path& tablesFolder, const Locale& locale);

// The regions of `folder` whose file is for `anno`, by name, and the notices of the files that
// do not read.
struct RegionList
{
    std::vector<RegionRules> regions;
    std::vector<std::string> notices;
};
RegionList readRegions(const std::filesystem::path& folder, int anno, const Locale& locale);

} // namespace tax
