// The page "CURVA DELLE IMPOSTE", last after "HELP". Its controls are built at its first show,
// so start-up pays for an empty page only; each show hands it the bracket table in use and the
// calculator's income.

#include "ui/pages/curvepage.h"
#include "ui/widgets/guardedconnect.h"
#include "ui/window/Unit1.h"

#include <QComboBox>
#include <QTabWidget>

void T_PRINCIPALE::buildCurvePage()
{
    TabSheetCurva = new QWidget;
    TabSheetCurva->setObjectName(QStringLiteral("TabSheetCurva"));
    PageControl1->addTab(TabSheetCurva, QStringLiteral("CURVA DELLE IMPOSTE"));
    ui::connectGuarded(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == TabSheetCurva)
            MostraCurva();
    });
}

void T_PRINCIPALE::MostraCurva()
{
    if (!CurvaImposte) {
        CurvaImposte = new ui::CurvePage(programFolder_);
        mountPage(TabSheetCurva, CurvaImposte, CurvaImposte->tabChain());
    }
    CurvaImposte->setTable(tax::bracketTable(state_));
    // Not a number: nothing to mark.
    CurvaImposte->setMarkedIncome(
        tax::tryParseStrict(ComboBoxReddito->currentText().toStdString(), ImpostazioniLocali()));
}
