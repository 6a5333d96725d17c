// The page "ESERCIZI", last. Its controls are built at its first show; each show hands it the
// calculator's table and the amounts in the calculator's boxes.

#include "tax/brackets.h"
#include "ui/pages/esercizipage.h"
#include "ui/window/Unit1.h"

void T_PRINCIPALE::buildEserciziPage()
{
    TabSheetEsercizi = addPageTab(-1, "TabSheetEsercizi", QStringLiteral("ESERCIZI"),
                                  &T_PRINCIPALE::MostraEsercizi);
}

void T_PRINCIPALE::MostraEsercizi()
{
    if (!Esercizi) {
        Esercizi = new ui::EserciziPage(programFolder_, printer_);
        mountPage(TabSheetEsercizi, Esercizi, Esercizi->tabChain());
    }
    Esercizi->setCalculator(state_.TabellaScaglioni, detrazioni(), deduzioni());
}
