// Drives the window's main paths once, for the watch of file writes and started processes
// (no_writes.sh): start-up in the given Program folder, a calculation typed key by key, the
// totals, the percentage, every page painted, printing, and picking a teaching file, which asks
// the desktop to open the folder. Boxes are recorded and listed, none opens.
// Usage: hardening_mainpaths <Program folder with a trailing separator>

#include "ui/Unit1.h"
#include "ui/messagebox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: hardening_mainpaths <program folder>/\n");
        return 2;
    }
    ui::BoxLog boxes;
    tax::ModuleState state;
    T_PRINCIPALE window(state, QString::fromLocal8Bit(argv[1]));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 3;

    window.PageControl1->setCurrentWidget(window.TabSheet2);
    window.ChecklavoroDipendente->setChecked(true);
    window.CheckContributiPre->setChecked(true);
    QTest::mouseClick(window.Button1, Qt::LeftButton);
    QLineEdit* income = window.ComboBoxReddito->lineEdit();
    income->clear();
    QTest::keyClicks(income, "30000");
    QTest::mouseClick(window.ButtonCalcolaTasse, Qt::LeftButton);
    QTest::keyClicks(income, "x"); // not a number: a Message box
    window.EditAmount->setText("200");
    window.EditPercentage->setText("15");
    QTest::mouseClick(window.Button3, Qt::LeftButton);
    for (int page = 0; page < window.PageControl1->count(); ++page) {
        window.PageControl1->setCurrentIndex(page);
        window.grab();
    }
    window.PageControl1->setCurrentWidget(window.TabSheet3);
    QTest::mouseClick(window.Button2, Qt::LeftButton);
    window.PageControl1->setCurrentWidget(window.HELP);
    if (window.ListBox1->count() > 0) {
        const QRect entry = window.ListBox1->visualItemRect(window.ListBox1->item(0));
        QTest::mouseClick(window.ListBox1->viewport(), Qt::LeftButton, {}, entry.center());
    }
    QTest::qWait(200); // a started opener gets going
    window.close();

    for (const ui::ShownBox& box : boxes.boxes())
        std::printf("box: %s\n", qPrintable(box.text.left(120)));
    std::printf("result: %s\nfiles listed: %d\n", qPrintable(window.LabelRisultatoTasse->text()),
                int(window.ListBox1->count()));
    return 0;
}
