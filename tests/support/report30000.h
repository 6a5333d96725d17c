#pragma once

// The report of a calculation of 30000 with nothing ticked, under Italian separators, in UTF-8:
// the lines the engine appends, the memo shows and the printer prints.

#include <array>
#include <string_view>

namespace report30000 {

inline constexpr std::string_view kSeparator =
    "----------------------------------------------------";
static_assert(kSeparator.size() == 52);

inline constexpr std::array<std::string_view, 18> kLines{
    "Calcolo delle Imposte per un Reddito LORDO di €30000,00",
    kSeparator,
    "Totale Deduzioni SOTTRATTE AL REDDITO: €0,00",
    "Reddito LORDO - DEDUZIONI di €30000,00",
    kSeparator,
    "Scaglioni di Reddito e Aliquote Fiscali 2024 :",
    "1. Primo Scaglione: fino a €28.000 con aliquota 23%",
    "2. Secondo Scaglione: da €28.001 a €50.000 con aliquota 35%",
    "3. Terzo Scaglione: oltre €50.000 con aliquota 43%",
    kSeparator,
    "1. Scaglione (fino a €28.000,00) - Aliquota 23% = €6.440,00 - Rimangono €2.000,00",
    "2. Scaglione (fino a €50.000,00) - Aliquota 35% = €700,00 - Rimangono €0,00",
    kSeparator,
    "Totale IMPOSTE CALCOLATE: €7.140,00",
    "Totale Detrazioni SOTTRATTE ALLE IMPOSTE CALCOLATE: €0,00",
    kSeparator,
    "TOTALE IMPOSTE DA PAGARE : €7.140,00",
    kSeparator,
};

} // namespace report30000
