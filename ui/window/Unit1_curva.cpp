// The page "CURVA DELLE IMPOSTE", last after "HELP". Its controls are built at its first show,
// so start-up pays for an empty page only; each show hands it the bracket table in use and the
// calculator's income.

#include "ui/pages/curvepage.h"
#include "ui/window/Unit1.h"

#include <QComboBox>

void T_PRINCIPALE::buildCurvePage()
{
    TabSheetCurva = addPageTab(-1, "TabSheetCurva", QStringLiteral("CURVA DELLE IMPOSTE"),
                               &T_PRINCIPALE::MostraCurva);
}

void T_PRINCIPALE::MostraCurva()
{
    if (!CurvaImposte) {
        CurvaImposte = new ui::CurvePage(programFolder_);
        mountPage(TabSheetCurva, CurvaImposte, CurvaImposte->tabChain());
    }
    CurvaImposte->setTable(state_.TabellaScaglioni);
    // Not a number: nothing to mark.
    CurvaImposte->setMarkedIncome(
        tax::tryParseStrict(ComboBoxReddito->currentText().toStdString(), ImpostazioniLocali()));
}
