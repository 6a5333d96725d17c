// The page "BUSTA PAGA", after "ESERCIZI". Its controls are built at its first show; it reads its
// rules from the Program folder itself.

#include "ui/pages/bustapagapage.h"
#include "ui/window/Unit1.h"

void T_PRINCIPALE::buildBustaPagaPage()
{
    TabSheetBustaPaga = addPageTab(-1, "TabSheetBustaPaga", QStringLiteral("BUSTA PAGA"),
                                   &T_PRINCIPALE::MostraBustaPaga);
}

void T_PRINCIPALE::MostraBustaPaga()
{
    if (!BustaPaga) {
        BustaPaga = new ui::BustaPagaPage(programFolder_);
        mountPage(TabSheetBustaPaga, BustaPaga, BustaPaga->tabChain());
    }
}
