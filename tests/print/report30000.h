#pragma once

// The report of a calculation of 30000 with nothing ticked, under Italian separators.

#include <QString>
#include <QStringList>

inline QStringList report30000()
{
    const QString separator(52, u'-');
    return {
        QStringLiteral("Calcolo delle Imposte per un Reddito LORDO di €30000,00"),
        separator,
        QStringLiteral("Totale Deduzioni SOTTRATTE AL REDDITO: €0,00"),
        QStringLiteral("Reddito LORDO - DEDUZIONI di €30000,00"),
        separator,
        QStringLiteral("Scaglioni di Reddito e Aliquote Fiscali 2024 :"),
        QStringLiteral("1. Primo Scaglione: fino a €28.000 con aliquota 23%"),
        QStringLiteral("2. Secondo Scaglione: da €28.001 a €50.000 con aliquota 35%"),
        QStringLiteral("3. Terzo Scaglione: oltre €50.000 con aliquota 43%"),
        separator,
        QStringLiteral(
            "1. Scaglione (fino a €28.000,00) - Aliquota 23% = €6.440,00 - Rimangono €2.000,00"),
        QStringLiteral(
            "2. Scaglione (fino a €50.000,00) - Aliquota 35% = €700,00 - Rimangono €0,00"),
        separator,
        QStringLiteral("Totale IMPOSTE CALCOLATE: €7.140,00"),
        QStringLiteral("Totale Detrazioni SOTTRATTE ALLE IMPOSTE CALCOLATE: €0,00"),
        separator,
        QStringLiteral("TOTALE IMPOSTE DA PAGARE : €7.140,00"),
        separator,
    };
}
