// Drives the window's main paths once, for the watch of file writes and started processes
// (no_writes.sh): start-up in the given Program folder, a calculation typed key by key, the
// totals, the percentage, every page painted, printing, and picking a teaching file, which asks
// the desktop to open the folder, and on the page "CURVA DELLE IMPOSTE" the file chooser of
// "Confronta con"'s "Altro file..." cancelled, given a typed path, and picking
// tabelle/IRPEF 2026.ini from its list. Boxes are recorded and listed, none opens; the chooser
// opens as it does for a pupil. Usage: hardening_mainpaths <Program folder with a trailing
// separator>

#include "ui/pages/curvepage.h"
#include "ui/widgets/boxes/messagebox.h"
#include "ui/widgets/choosers/tablechooser.h"
#include "ui/widgets/choosers/tabledropdown.h"
#include "ui/window/Unit1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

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

    window.PageControl1->setCurrentWidget(window.TabSheetCurva);
    ui::CurvePage* curve = window.CurvaImposte;
    // Presses "Confronta con...", and `keys` in the chooser once it shows; what it then compares.
    bool chooserSeen = true;
    const auto compare = [&](const std::function<void(ui::TableChooser&)>& keys) {
        QTimer::singleShot(0, [&] {
            auto* chooser = qobject_cast<ui::TableChooser*>(QApplication::activeModalWidget());
            if (!chooser) {
                chooserSeen = false;
                if (QWidget* other = QApplication::activeModalWidget())
                    other->close();
                return;
            }
            if (QTest::qWaitForWindowExposed(chooser))
                keys(*chooser);
            if (chooser->isVisible())
                chooser->reject(); // still open: keys went astray
        });
        QTest::keyClick(curve->ComboBoxConfronto, Qt::Key_End); // "Altro file...", selected
        QTest::keyClick(curve->ComboBoxConfronto, Qt::Key_Return);
        return curve->LabelConfronto->text();
    };
    const QString cancelled = compare(
        [](ui::TableChooser& chooser) { QTest::keyClick(chooser.ListBoxFile, Qt::Key_Escape); });
    const QString typed = compare([&](ui::TableChooser& chooser) {
        chooser.EditPercorso->selectAll();
        QTest::keyClicks(chooser.EditPercorso, QString::fromLocal8Bit(argv[1]) +
                                                   QStringLiteral("tabelle/IRPEF 2026.ini"));
        QTest::keyClick(chooser.EditPercorso, Qt::Key_Return);
    });
    QTest::mouseClick(curve->ButtonTogliConfronto, Qt::LeftButton);
    const QString listed = compare(
        [](ui::TableChooser& chooser) { QTest::keyClick(chooser.ListBoxFile, Qt::Key_Return); });
    window.close();

    for (const ui::ShownBox& box : boxes.boxes())
        std::printf("box: %s\n", qPrintable(box.text.left(120)));
    std::printf("result: %s\nfiles listed: %d\n", qPrintable(window.LabelRisultatoTasse->text()),
                int(window.ListBox1->count()));
    std::printf("compared: %s | %s | %s\n", qPrintable(cancelled), qPrintable(typed),
                qPrintable(listed));
    const QString loaded = QStringLiteral("Confronto con: IRPEF 2026");
    if (!chooserSeen || cancelled != QStringLiteral("Nessun confronto") || typed != loaded ||
        listed != loaded) {
        std::fprintf(stderr, "hardening_mainpaths: the chooser did not load the table\n");
        return 4;
    }
    return 0;
}
