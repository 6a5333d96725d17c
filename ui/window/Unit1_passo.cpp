// The page "PASSO PASSO", after "CURVA DELLE IMPOSTE". Its controls are built at its first show,
// so start-up pays for an empty page only; each show hands it the calculator's table.

#include "ui/pages/passopassopage.h"
#include "ui/widgets/zoom/outlinetext.h"
#include "ui/window/Unit1.h"

#include <QTabBar>
#include <QTabWidget>

namespace {

// Six captions fill more than the window's width at the style's tab padding: a narrower padding
// keeps every tab whole, the captions' text as it was; zoomed, they are drawn as every other
// caption (ui/widgets/zoom/outlinetext.h).
class CompactTabs : public ui::OutlineTextStyle
{
public:
    using OutlineTextStyle::OutlineTextStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        const int value = OutlineTextStyle::pixelMetric(metric, option, widget);
        return metric == PM_TabBarTabHSpace ? value / 3 : value;
    }
};

} // namespace

void T_PRINCIPALE::buildPassoPage()
{
    auto* tabs = new CompactTabs;
    tabs->setParent(PageControl1);
    PageControl1->tabBar()->setStyle(tabs);
    TabSheetPasso = addPageTab(PageControl1->indexOf(TabSheetCurva) + 1, "TabSheetPasso",
                               QStringLiteral("PASSO PASSO"), &T_PRINCIPALE::MostraPasso);
}

void T_PRINCIPALE::MostraPasso()
{
    if (!PassoPasso) {
        PassoPasso = new ui::PassoPassoPage(programFolder_);
        mountPage(TabSheetPasso, PassoPasso, PassoPasso->tabChain());
    }
    PassoPasso->setCalculatorTable(state_.TabellaScaglioni);
}
