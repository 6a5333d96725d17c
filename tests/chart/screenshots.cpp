// Types 30000 and 100000 into the income box of a real window, offscreen, and saves the chart
// as grafico-30000.png and grafico-100000.png into the folder given. Run it under an Italian
// locale (LC_ALL=it_IT.UTF-8) for the grouping pupils see.

#include "tax/engine.h"
#include "tests/support/programfolder.h"
#include "ui/chart/barchart.h"
#include "ui/widgets/boxes/messagebox.h"
#include "ui/window/Unit1.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "uso: chart_screenshots <cartella>\n";
        return 2;
    }
    const QDir target(QString::fromLocal8Bit(argv[1]));

    // A Program folder with both start-up files, so that no notice is due.
    const ProgramFolder program;
    try {
        program.addStartupFiles();
    } catch (const std::exception& e) {
        QTextStream(stderr) << "impossibile preparare la cartella del programma: " << e.what()
                            << "\n";
        return 1;
    }

    ui::BoxLog boxes; // a box would only stand in front of the window
    for (const char* income : {"30000", "100000"}) {
        tax::ModuleState state;
        T_PRINCIPALE window(state, program.path());
        window.show();
        auto* box = window.findChild<QComboBox*>(QStringLiteral("ComboBoxReddito"));
        auto* chart = window.findChild<chart::BarChart*>(QStringLiteral("ChartTasse"));
        if (!box || !chart) {
            QTextStream(stderr) << "finestra senza ComboBoxReddito o ChartTasse\n";
            return 1;
        }
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), QString::fromLatin1(income));
        const QString path = target.filePath(QStringLiteral("grafico-%1.png").arg(income));
        if (!boxes.boxes().empty() || !chart->grab().save(path)) {
            QTextStream(stderr) << "impossibile scrivere " << path << "\n";
            return 1;
        }
    }
    return 0;
}
