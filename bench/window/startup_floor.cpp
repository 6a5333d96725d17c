// The floor for start-up time and memory: a bare Qt Widgets window of the program's size with
// one tab page, a combo box, a label and a button, shown the same way.

#include "bench/window/firstshown.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(884, 666);
    auto* tabs = new QTabWidget(&window);
    tabs->setGeometry(0, 50, 884, 616);
    auto* page = new QWidget;
    tabs->addTab(page, QStringLiteral("IMPOSTA IRPEF LORDA"));
    auto* combo = new QComboBox(page);
    combo->setEditable(true);
    combo->addItems({QStringLiteral("10000"), QStringLiteral("30000")});
    combo->setGeometry(32, 46, 145, 40);
    auto* label = new QLabel(QStringLiteral("0"), page);
    label->move(7, 407);
    auto* button = new QPushButton(QStringLiteral("Calcola IMPOSTE PROGRESSIVE"), page);
    button->setGeometry(87, 447, 290, 71);
    return runUntilShown(application, window);
}
