// The page "ESERCIZI", last. Its controls are built at its first show; each show hands it the
// calculator's table and the amounts in the calculator's boxes.

#include "tax/brackets.h"
#include "ui/pages/esercizipage.h"
#include "ui/widgets/guardedconnect.h"
#include "ui/window/Unit1.h"

#include <QTabWidget>

void T_PRINCIPALE::buildEserciziPage()
{
    TabSheetEsercizi = new QWidget;
    TabSheetEsercizi->setObjectName(QStringLiteral("TabSheetEsercizi"));
    PageControl1->addTab(TabSheetEsercizi, QStringLiteral("ESERCIZI"));
    ui::connectGuarded(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == TabSheetEsercizi)
            MostraEsercizi();
    });
}

void T_PRINCIPALE::MostraEsercizi()
{
    if (!Esercizi) {
        Esercizi = new ui::EserciziPage(programFolder_, printer_);
        mountPage(TabSheetEsercizi, Esercizi, Esercizi->tabChain());
    }
    Esercizi->setCalculator(tax::bracketTable(state_), detrazioni(), deduzioni());
}
