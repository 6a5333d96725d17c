#pragma once

// The shipped pay slip rules, read once for a suite from the source tree's data folder.

#include "tax/payslip_rules.h"

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

inline const std::filesystem::path kDataFolder = VELDRANO_DATA_DIR;
inline const std::filesystem::path kRulesFolder = kDataFolder / "bustapaga";
inline const std::filesystem::path kTablesFolder = kDataFolder / "tabelle";
inline const std::filesystem::path kRegionsFolder = kRulesFolder / "regioni";

inline const tax::PayslipRules& shippedRules(int anno)
{
    static const std::map<int, tax::PayslipRules> years = [] {
        std::map<int, tax::PayslipRules> read;
        const tax::PayslipYears all =
            tax::readPayslipYears(kRulesFolder, kTablesFolder, tax::kItalian);
        if (!all.notices.empty())
            throw std::runtime_error(all.notices.front());
        for (const tax::PayslipRules& rules : all.years)
            read.emplace(rules.anno, rules);
        return read;
    }();
    return years.at(anno);
}

// The shipped region file of `nome` for `anno`.
inline tax::RegionRules shippedRegion(const std::string& nome, int anno)
{
    const tax::RegionRulesResult read = tax::readRegionRules(
        kRegionsFolder / ("Addizionale regionale " + nome + " " + std::to_string(anno) + ".ini"),
        tax::kItalian);
    if (!read.rules)
        throw std::runtime_error(read.notice);
    return *read.rules;
}

inline tax::Cents cents(double euros)
{
    return std::llround(euros * 100.0);
}
