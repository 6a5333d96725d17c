/*
 * Supplies the fixed Italian text of the introduction page, one list entry for each line. The list
 * is built anew at each call and nothing is shared, so a caller may change its copy freely.
 */
#include "ui/window/introduzione.h"

namespace ui {

QStringList introductionLines()
{
    // Neighbouring literals inside one QStringLiteral join into a single entry; only the commas
    // between the macros start a new one. Long sentences are broken by hand, so a sentence may run
    // over two entries, and the second line of a dashed item starts with two spaces to align with
    // the first. An empty QString gives a blank line, also at the end. The rates and limits are
    // plain prose: a change to the brackets elsewhere does not reach them.
    return {
        QStringLiteral("VELDRANO: applicazione didattica per le scuole di ogni ordine e grado, "
                       "per computer a 64 bit (Windows e Linux)"),
        QString(),
        QStringLiteral("LE IMPOSTE IRPEF NEL 2024"),
        QString(),
        QStringLiteral("Con la riforma fiscale voluta dal Governo le aliquote IRPEF passano da "
                       "quattro a tre: i primi due scaglioni"),
        QStringLiteral("vengono accorpati in uno solo, con l'aliquota del 23%. Nel 2021 gli "
                       "scaglioni erano cinque, nel 2022 sono scesi a quattro."),
        QStringLiteral("Che cosa significa tutto questo, in concreto, per i conti di ogni "
                       "contribuente?"),
        QString(),
        QStringLiteral("Se le detrazioni restano quelle di prima, chi ha un reddito lordo "
                       "inferiore a €15.000 (oltre il 40% della popolazione)"),
        QStringLiteral("non guadagna nulla dalla riforma, perché era già tassato al 23%."),
        QString(),
        QStringLiteral("LE NOVITÀ PRINCIPALI"),
        QString(),
        QStringLiteral("- Scompare la vecchia aliquota del 25%, che colpiva i redditi da €15.000 "
                       "a €28.000 (alcune categorie con redditi"),
        QStringLiteral("  da €5.000 a €8.000 restano esenti dall'imposta)."),
        QStringLiteral("- Il nuovo primo scaglione va da 0 a €28.000 ed è tassato al 23%: il "
                       "risparmio annuo va soprattutto"),
        QStringLiteral("  a chi ha un reddito di poco superiore a €15.000."),
        QStringLiteral("- Il secondo scaglione, da €28.001 a €50.000, conserva l'aliquota del "
                       "35%, ma grazie alla nuova struttura"),
        QStringLiteral("  questi redditi risparmiano tra €150 e €260 all'anno."),
        QStringLiteral("- Oltre €50.000 resta il terzo scaglione, con l'aliquota del 43%."),
        QString(),
        QStringLiteral("Scegliete un reddito nella scheda IMPOSTA IRPEF LORDA e seguite passo "
                       "per passo il calcolo dell'imposta."),
        QString(),
    };
}

} // namespace ui
