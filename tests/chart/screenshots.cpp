// Renders the tax chart as the window shows it after a run of 30000 and of 100000 and saves
// grafico-30000.png and grafico-100000.png into the folder given.

#include "tests/chart/chartstep.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <utility>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "uso: chart_screenshots <cartella>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const std::pair<const char*, charttest::Taxes> runs[] = {
        {"grafico-30000.png", charttest::kTaxes30000},
        {"grafico-100000.png", charttest::kTaxes100000},
    };
    for (const auto& [name, taxes] : runs) {
        chart::BarChart chart;
        QFont font(QStringLiteral("Segoe UI")); // what the window gives its controls
        font.setPixelSize(12);
        chart.setFont(font);
        chart.setLocale(QLocale(QLocale::Italian, QLocale::Italy));
        charttest::setUpLikeWindow(chart);
        charttest::runChartStep(chart, taxes);
        const QString path = folder.filePath(QString::fromLatin1(name));
        if (!chart.grab().save(path)) {
            QTextStream(stderr) << "impossibile scrivere " << path << "\n";
            return 1;
        }
    }
    return 0;
}
