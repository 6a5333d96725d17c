// The page "PASSO PASSO", after "CURVA DELLE IMPOSTE". Its controls are built at its first show,
// so start-up pays for an empty page only; each show hands it the calculator's table.

#include "ui/pages/passopasso.h"
#include "ui/widgets/guardedconnect.h"
#include "ui/window/Unit1.h"

#include <QApplication>
#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Six captions fill more than the window's width at the style's tab padding: a narrower padding
// keeps every tab whole, the captions' text as it was.
class CompactTabs : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_TabBarTabHSpace ? value * 2 / 3 : value;
    }
};

} // namespace

void T_PRINCIPALE::buildPassoPage()
{
    auto* tabs = new CompactTabs;
    tabs->setParent(PageControl1);
    PageControl1->tabBar()->setStyle(tabs);
    TabSheetPasso = new QWidget;
    TabSheetPasso->setObjectName(QStringLiteral("TabSheetPasso"));
    PageControl1->insertTab(PageControl1->indexOf(TabSheetCurva) + 1, TabSheetPasso,
                            QStringLiteral("PASSO PASSO"));
    ui::connectGuarded(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == TabSheetPasso)
            MostraPasso();
    });
}

void T_PRINCIPALE::MostraPasso()
{
    if (!PassoPasso) {
        PassoPasso = new ui::PassoPassoPage(programFolder_);
        auto* fill = new QVBoxLayout(TabSheetPasso);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(PassoPasso);
        PassoPasso->show();
        // Right after the tab bar, as every page's controls, and the first one focused where
        // the tab widget gave the focus to the still empty page (as on the curve page).
        QWidget* previous = PageControl1->tabBar();
        for (QWidget* control : PassoPasso->tabChain()) {
            setTabOrder(previous, control);
            previous = control;
        }
        if (QApplication::focusWidget() == TabSheetPasso)
            PassoPasso->tabChain().front()->setFocus();
    }
    PassoPasso->setCalculatorTable(tax::bracketTable(state_));
}
