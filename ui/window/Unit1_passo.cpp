// The page "PASSO PASSO", after "CURVA DELLE IMPOSTE". Its controls are built at its first show,
// so start-up pays for an empty page only; each show hands it the calculator's table.

#include "ui/pages/passopassopage.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/zoom/outlinetext.h"
#include "ui/window/Unit1.h"

#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace {

// Six captions fill more than the window's width at the style's tab padding: a narrower padding
// keeps every tab whole, the captions' text as it was; zoomed, they are drawn as every other
// caption (ui/widgets/zoom/outlinetext.h). With more tabs the padding shrinks to what the tab bar's
// width leaves, down to none.
class CompactTabs : public ui::OutlineTextStyle
{
public:
    using OutlineTextStyle::OutlineTextStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        const int value = OutlineTextStyle::pixelMetric(metric, option, widget);
        if (metric != PM_TabBarTabHSpace)
            return value;
        const auto* bar = qobject_cast<const QTabBar*>(widget);
        if (!bar || !bar->parentWidget() || bar->count() == 0)
            return value / 3;
        // A tab without padding is its caption (and a pixel of frame).
        int captions = 0;
        for (int i = 0; i < bar->count(); ++i)
            captions += bar->fontMetrics().horizontalAdvance(bar->tabText(i)) + 1;
        const int room = bar->parentWidget()->width() - captions;
        return std::clamp(room / bar->count(), 0, value / 3);
    }
};

// The eight captions in the window's narrowed fallback font (no Segoe UI) take all of the
// window's 884 pixels; a little narrower still, they leave 6 pixels of padding a tab at 100 %.
// With Segoe UI the font is the window's.
constexpr int kTabCaptionStretch = 84;

} // namespace

void T_PRINCIPALE::buildPassoPage()
{
    auto* tabs = new CompactTabs;
    tabs->setParent(PageControl1);
    PageControl1->tabBar()->setStyle(tabs);
    PageControl1->tabBar()->setFont(ui::windowFont(12, false, kTabCaptionStretch));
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
