// The page "CURVA DELLE IMPOSTE", last after "HELP". Its controls are built at its first show,
// so start-up pays for an empty page only; each show hands it the bracket table in use and the
// calculator's income.

#include "ui/pages/curvepage.h"
#include "ui/widgets/guardedconnect.h"
#include "ui/window/Unit1.h"

#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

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
        auto* fill = new QVBoxLayout(TabSheetCurva);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(CurvaImposte);
        CurvaImposte->show(); // at once, not when the layout's queued show comes round
        // Right after the tab bar, as every page's controls: hidden pages' controls are skipped.
        QWidget* previous = PageControl1->tabBar();
        for (QWidget* control : CurvaImposte->tabChain()) {
            setTabOrder(previous, control);
            previous = control;
        }
        // The tab widget moved the focus from the page left before these controls existed, and
        // found none: it gave it to the empty page. The first control takes it, as on a page
        // built at start-up; focus kept on the tab bar (its arrows) stays there.
        if (QApplication::focusWidget() == TabSheetCurva) {
            for (QWidget* control : CurvaImposte->tabChain()) {
                if (control->isEnabled() && (control->focusPolicy() & Qt::TabFocus)) {
                    control->setFocus();
                    break;
                }
            }
        }
    }
    CurvaImposte->setTable(tax::bracketTable(state_));
    // Not a number: nothing to mark.
    CurvaImposte->setMarkedIncome(
        tax::tryParseStrict(ComboBoxReddito->currentText().toStdString(), ImpostazioniLocali()));
}
