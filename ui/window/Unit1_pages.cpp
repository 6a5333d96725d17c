// What the added pages share in the window: each is built at its first show, so start-up pays
// for an empty tab only.

#include "ui/widgets/boxes/guardedconnect.h"
#include "ui/widgets/choosers/boxwheel.h"
#include "ui/window/Unit1.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

QWidget* T_PRINCIPALE::addPageTab(int index, const char* name, const QString& caption,
                                  void (T_PRINCIPALE::*show)())
{
    auto* sheet = new QWidget;
    sheet->setObjectName(QString::fromLatin1(name));
    PageControl1->insertTab(index, sheet, caption);
    ui::connectGuarded(PageControl1, &QTabWidget::currentChanged, this,
                       [this, sheet, show](int shown) {
                           if (PageControl1->widget(shown) == sheet)
                               (this->*show)();
                       });
    return sheet;
}

void T_PRINCIPALE::mountPage(QWidget* sheet, QWidget* page, const QList<QWidget*>& tabChain)
{
    auto* fill = new QVBoxLayout(sheet);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(page);
    // A wheel that scrolls the page past a box leaves the teacher's choice as it was.
    ui::wheelScrollsPastBoxes(page);
    page->show(); // at once, not when the layout's queued show comes round
    // Right after the tab bar, as every page's controls: hidden pages' controls are skipped.
    QWidget* previous = PageControl1->tabBar();
    for (QWidget* control : tabChain) {
        setTabOrder(previous, control);
        previous = control;
    }
    // The tab widget moved the focus from the page left before these controls existed, and
    // found none: it gave it to the empty page. The first control takes it, as on a page
    // built at start-up; focus kept on the tab bar (its arrows) stays there.
    if (QApplication::focusWidget() == sheet) {
        for (QWidget* control : tabChain) {
            if (control->isEnabled() && (control->focusPolicy() & Qt::TabFocus)) {
                control->setFocus();
                break;
            }
        }
    }
}
