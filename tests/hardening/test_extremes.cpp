// Extreme values through the window: incomes, amounts and bracket tables at the edges of the
// double range and far beyond any real text. Each must end in a clear box or the exact result,
// with nothing non-finite on screen and the chart still drawable.

#include "tests/hardening/extremewindow.h"
#include "tests/support/suitemain.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Feeds extreme numbers to the tax window and checks what it shows. Four data-driven tests each
// build a fresh ExtremeWindow per row, enter their texts as an income, an item amount, a bracket
// table or a percentage, and trigger the calculation. Every row then goes through verifySound,
// which holds whatever the input was, before the checks of its own expected box or result. The
// expected figures are traced from the default brackets: 23% up to 28,000, 35% up to 50,000 and
// 43% above.
const QString kNotANumber = QStringLiteral("' is not a valid floating point value");

QString repeated(QChar c, int n)
{
    return QString(n, c);
}

// The closing quote belongs to kNotANumber, so the text is joined without one: 1e309 gives Errore:
// '1e309' is not a valid floating point value. There is no full stop here, while the percentage
// rows add one for the default error box.
QString conversionBox(const QString& text)
{
    return "Errore: '" + text + kNotANumber;
}

// The texts a run or the percentage calculator writes, then the boxes.
QStringList producedTexts(const ExtremeWindow& w)
{
    QStringList texts = w.reportLines();
    // These are object names, and each must be that of a QLabel in the window. A label that shows
    // a computed figure is covered by the finite check only if it is listed here.
    for (const char* name :
         {"LabelRedditoRimanente", "LabelDetrazioniTotali", "LabelDeduzioniTotali",
          "CalcoloScaglione1", "CalcoloScaglione2", "CalcoloScaglione3", "LabDa1", "LabDa2",
          "LabDa3", "LabelRisultatoTasse"})
        texts << w.window->findChild<QLabel*>(name)->text();
    texts << w.window->EditResult->text();
    return texts;
}

// What no input may break: finite texts, no empty report line, a chart of finite bars that can
// be painted, and no real modal window.
void verifySound(const ExtremeWindow& w)
{
    // The pattern also matches inside words and in either case, so a caption or report line
    // holding "inf" or "nan" among its letters would fail every row that shows it.
    static const QRegularExpression nonFinite(QStringLiteral("inf|nan"),
                                              QRegularExpression::CaseInsensitiveOption);
    // A failing QVERIFY returns from this helper only; the calling test goes on to its next check.
    // The message is cut to 200 characters because a text can hold hundreds of digits.
    for (const QString& text : producedTexts(w))
        QVERIFY2(!text.contains(nonFinite), qPrintable(text.left(200)));
    for (const QString& line : w.reportLines())
        QVERIFY(!line.isEmpty());
    const auto& series = w.window->ChartTasse->model().series();
    // A completed run leaves one series and a failed one leaves none, so both sizes pass here;
    // verifyOutcome tells them apart.
    QVERIFY(series.size() <= 1);
    for (const auto& s : series)
        for (const chart::BarPoint& point : s->points())
            QVERIFY(std::isfinite(point.value));
    QVERIFY(!w.paintedChart().isNull());
    QVERIFY2(w.watchdog.opened().isEmpty(), qPrintable(w.watchdog.opened().join(", ")));
}

// The outcome of one run: the box it raised, or the result label of a complete run.
void verifyOutcome(const ExtremeWindow& w, const QString& box, const QString& result)
{
    // An empty box text stands for a run that must complete. The result is then compared by its
    // beginning, since a total near 1E308 is written out with 309 digits; the ending ",00" shows
    // that the label was not cut short.
    if (box.isEmpty()) {
        QCOMPARE(w.boxTexts(), QStringList{});
        QVERIFY2(w.window->LabelRisultatoTasse->text().startsWith(result),
                 qPrintable(w.window->LabelRisultatoTasse->text().left(200)));
        QVERIFY(w.window->LabelRisultatoTasse->text().endsWith(",00"));
        QCOMPARE(w.window->ChartTasse->model().series().size(), std::size_t{1});
    } else {
        QCOMPARE(w.boxTexts(), QStringList{box});
        // front() relies on the comparison above, which leaves the function unless exactly one box
        // was raised.
        QCOMPARE(w.boxes.boxes().front().kind, ui::BoxKind::Message);
        // A run stopped by its income must leave no partial outcome: the label stays at "0" and
        // the chart has no series.
        QCOMPARE(w.window->LabelRisultatoTasse->text(), QStringLiteral("0"));
        QVERIFY(w.window->ChartTasse->model().series().empty());
    }
}

} // namespace

// Qt Test calls each _data slot first, then runs the slot of the same name once per row. The
// column names and types must match the QFETCH lines, or the row fails when it is fetched.
class ExtremesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void income_data();
    void income();
    void amount_data();
    void amount();
    void bracketTable_data();
    void bracketTable();
    void percentage_data();
    void percentage();
};

// An empty box column: the run completes and the result label starts with `result`.
void ExtremesTest::income_data()
{
    QTest::addColumn<QString>("income");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("result");

    // 4,292,640 is 6,440 + 7,700 + 4,278,500. The last part is 43% of 9,950,000, so the tax stops
    // growing at an income of 10,000,000 and the huge incomes that parse all give this total.
    const QString brackets = QStringLiteral("Imposte Totali: €4.292.640,00");
    const QString nines = repeated('9', 10000);
    QTest::newRow("1E308") << "1E308"
                           << "" << brackets;
    QTest::newRow("-1E308") << "-1E308"
                            << ""
                            << "Imposte Totali: €0,00";
    QTest::newRow("4,9E-324") << "4,9E-324"
                              << ""
                              << "Imposte Totali: €0,00";
    QTest::newRow("largest double") << "1,7976931348623157E308"
                                    << "" << brackets;
    QTest::newRow("1e309") << "1e309" << conversionBox("1e309") << "";
    QTest::newRow("-1e309") << "-1e309" << conversionBox("-1e309") << "";
    // The last digits decide: ...157E308 is the largest double, while ...159E308 lies more than
    // half a step above it and cannot be rounded back to it.
    QTest::newRow("past the largest double")
        << "1,7976931348623159E308" << conversionBox("1,7976931348623159E308") << "";
    QTest::newRow("300 digits") << "1" + repeated('0', 299) << "" << brackets;
    QTest::newRow("10,000 nines") << nines << conversionBox(nines) << "";
    // 9,995 spaces and five digits make 10,000 characters. Leading spaces do not count, so the tax
    // is that of 30,000: 6,440 + 700 = 7,140.
    QTest::newRow("10,000 characters around 30000") << repeated(' ', 9995) + "30000"
                                                    << ""
                                                    << "Imposte Totali: €7.140,00";
    // The value is far below the smallest double, so it counts as zero instead of raising the
    // conversion box that a too large number gets.
    QTest::newRow("10,000 characters of a tiny number") << "0," + repeated('0', 9997) + "1"
                                                        << ""
                                                        << "Imposte Totali: €0,00";
    QTest::newRow("10,000 letters")
        << repeated('x', 10000) << conversionBox(repeated('x', 10000)) << "";
}

void ExtremesTest::income()
{
    QFETCH(QString, income);
    QFETCH(QString, box);
    QFETCH(QString, result);
    ExtremeWindow w;
    w.typeIncome(income);
    verifySound(w);
    verifyOutcome(w, box, result);
    if (!box.isEmpty())
        QVERIFY(w.reportLines().isEmpty()); // a text that is not a number writes nothing
}

// One ticked item holding an extreme amount, then a calculation of the income.
void ExtremesTest::amount_data()
{
    QTest::addColumn<QStringList>("ticked"); // object names of the check boxes
    QTest::addColumn<QString>("amount");     // written into each ticked item's edit box
    QTest::addColumn<QString>("income");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("result");

    const QStringList dipendente{"ChecklavoroDipendente"};
    const QStringList contributi{"CheckContributiPre"};
    const QString full = QStringLiteral("Imposte Totali: €7.140,00");
    // 7,140 less 1E308 is still 1E308 in a double, with the sign turned. The digits after the
    // first zeros are those of the double nearest to 1E308, and the row keeps only the first 24 of
    // 309.
    QTest::newRow("detraction 1E308") << dipendente << "1E308"
                                      << "30000"
                                      << ""
                                      << "Imposte Totali: €-100.000.000.000.000.001.097.906";
    QTest::newRow("detraction -1E308") << dipendente << "-1E308"
                                       << "30000"
                                       << ""
                                       << "Imposte Totali: €100.000.000.000.000.001.097.906";
    // Each amount fits a double, but their sum, 2E308, passes the largest one, about 1.8E308.
    QTest::newRow("two detractions of 1E308")
        << QStringList{"ChecklavoroDipendente", "CheckCarichiFamiliari"} << "1E308"
        << "30000"
        << "Errore: Floating point overflow"
        << "";
    QTest::newRow("detraction 4,9E-324") << dipendente << "4,9E-324"
                                         << "30000"
                                         << "" << full;
    // Unlike an income, an amount that does not parse raises no box and takes nothing off: the tax
    // stays at 7,140.
    QTest::newRow("detraction 1e309") << dipendente << "1e309"
                                      << "30000"
                                      << "" << full;
    QTest::newRow("detraction of 300 digits") << dipendente << repeated('9', 300) << "30000"
                                              << ""
                                              << "Imposte Totali: €-1.000.000";
    QTest::newRow("detraction of 10,000 nines") << dipendente << repeated('9', 10000) << "30000"
                                                << "" << full;
    QTest::newRow("deduction 1E308") << contributi << "1E308"
                                     << "30000"
                                     << ""
                                     << "Imposte Totali: €0,00";
    // Taking away a negative deduction adds it: 1E308 + 1E308 overflows. With an income of 30,000
    // the same amount would stay within range.
    QTest::newRow("deduction -1E308 on an income of 1E308") << contributi << "-1E308"
                                                            << "1E308"
                                                            << "Errore: Floating point overflow"
                                                            << "";
    QTest::newRow("two deductions of -1E308")
        << QStringList{"CheckContributiPre", "CheckAltreDeduzioni"} << "-1E308"
        << "30000"
        << "Errore: Floating point overflow"
        << "";
}

void ExtremesTest::amount()
{
    QFETCH(QStringList, ticked);
    QFETCH(QString, amount);
    QFETCH(QString, income);
    QFETCH(QString, box);
    QFETCH(QString, result);
    ExtremeWindow w;
    for (const QString& name : ticked) {
        auto* check = w.window->findChild<QCheckBox*>(name);
        QVERIFY(check);
        check->setChecked(true);
        // An item's edit box is named as its check box, with "Edit" for "Check".
        const QString edit = QString(name).replace("Check", "Edit").replace("lavoro", "Lavoro");
        // ChecklavoroDipendente leads to EditLavoroDipendente, hence the second replacement for
        // the capital letter. Inside the loop this pointer hides the fetched box text, which is
        // read again after it.
        auto* box = w.window->findChild<QLineEdit*>(edit);
        QVERIFY2(box, qPrintable(edit));
        box->setText(amount);
    }
    w.typeIncome(income);
    verifySound(w);
    // Only the branch for completed runs is shared with verifyOutcome. Its other branch also wants
    // the result label at "0", which is not asked of these rows.
    if (box.isEmpty()) {
        verifyOutcome(w, box, result);
    } else {
        // A failure after the income parsed keeps the lines written before it.
        QCOMPARE(w.boxTexts(), QStringList{box});
        QVERIFY(!w.reportLines().isEmpty());
        QVERIFY(w.window->ChartTasse->model().series().empty());
    }
}

// A config.ini in the Program folder, then one calculation.
void ExtremesTest::bracketTable_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("income");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QList<double>>("chart");

    const QString invalid = QStringLiteral("Errore: Invalid floating point operation");
    // 28,000 x 1E300 is still a finite double, but far past the 64-bit integer range, so the box
    // reports an invalid operation and not an overflow.
    QTest::newRow("rate 1E300 in bracket 1") << QByteArray("[Aliquote]\nAliquota1=1E300\n")
                                             << "30000" << invalid << "" << QList<double>{};
    // An income of 30,000 ends in bracket 2, so the huge rate is multiplied by nothing and bar 3
    // stays at 0. The next row reaches it with 100,000.
    QTest::newRow("rate 1E300 in bracket 3, not reached")
        << QByteArray("[Aliquote]\nAliquota3=1E300\n") << "30000"
        << ""
        << "Imposte Totali: €7.140,00" << QList<double>{6440, 700, 0};
    QTest::newRow("rate 1E300 in bracket 3, reached")
        << QByteArray("[Aliquote]\nAliquota3=1E300\n") << "100000" << invalid << ""
        << QList<double>{};
    // The brackets are worked out as given, without sorting: 50,000 x 23% = 11,500, then (28,000 -
    // 50,000) x 35% = -7,700, then (60,000 - 28,000) x 43% = 13,760, in total 17,560.
    QTest::newRow("limits that do not ascend")
        << QByteArray("[Scaglioni]\nLimite1=50000\nLimite2=28000\n") << "60000"
        << ""
        << "Imposte Totali: €17.560,00" << QList<double>{11500, -7700, 13760};
    QTest::newRow("first limit -1E308") << QByteArray("[Scaglioni]\nLimite1=-1E308\n") << "30000"
                                        << invalid << "" << QList<double>{};
    // The span between the limits is -1E308 - 1E308, which overflows. The zero rate keeps bracket
    // 1 at 0; at 23% its tax would already leave the 64-bit range and raise the other box.
    QTest::newRow("limits 1E308 then -1E308")
        << QByteArray("[Scaglioni]\nLimite1=1E308\nLimite2=-1E308\n[Aliquote]\nAliquota1=0\n")
        << "1,5E308"
        << "Errore: Floating point overflow"
        << "" << QList<double>{};
    // 28,000 x -3E14 is -8.4E18, inside the limit of about 9.22E18. Adding 700 cannot be exact, as
    // doubles of this size lie 1,024 apart: the sum rounds to the next one, hence the ending
    // 998,976.
    QTest::newRow("bracket tax just inside 64 bits")
        << QByteArray("[Aliquote]\nAliquota1=-3E14\n") << "30000"
        << ""
        << "Imposte Totali: €-8.399.999.999.999.998.976,00" << QList<double>{-8.4e18, 700, 0};
    // 28,000 x 3.3E14 is 9.24E18, just over the limit of about 9.22E18.
    QTest::newRow("bracket tax just past 64 bits") << QByteArray("[Aliquote]\nAliquota1=3,3E14\n")
                                                   << "30000" << invalid << "" << QList<double>{};
}

void ExtremesTest::bracketTable()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, income);
    QFETCH(QString, box);
    QFETCH(QString, result);
    QFETCH(QList<double>, chart);
    ExtremeWindow w(config);
    // Checked before the income is typed, so that a box raised while reading the table is not
    // taken for one of the calculation.
    QCOMPARE(w.boxTexts(), QStringList{}); // every table is read without notice
    w.typeIncome(income);
    verifySound(w);
    if (box.isEmpty()) {
        QCOMPARE(w.window->LabelRisultatoTasse->text(), result);
        QList<double> bars;
        // The local variable named chart does not get in the way: a name before :: is looked up
        // among namespaces and types only.
        for (const chart::BarPoint& point : w.window->ChartTasse->model().series().at(0)->points())
            bars << point.value;
        QCOMPARE(bars, chart);
    } else {
        QCOMPARE(w.boxTexts(), QStringList{box});
        QVERIFY(w.window->ChartTasse->model().series().empty());
    }
}

// The percentage calculator catches nothing: its errors reach the default error box.
void ExtremesTest::percentage_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("percentage");
    QTest::addColumn<QString>("result"); // EditResult afterwards
    QTest::addColumn<QString>("error");  // the default error box, if any

    const QString overflow = QStringLiteral("Floating point overflow.");
    QTest::newRow("1E308 x 1E308") << "1E308"
                                   << "1E308"
                                   << "0" << overflow;
    // The product is formed before the division by 100: 1E308 x 10 overflows although the final
    // 1E307 would fit.
    QTest::newRow("1E308 x 10") << "1E308"
                                << "10"
                                << "0" << overflow;
    QTest::newRow("-1E308 x 1E308") << "-1E308"
                                    << "1E308"
                                    << "0" << overflow;
    QTest::newRow("1E308 x 1") << "1E308"
                               << "1"
                               << "1E306"
                               << "";
    // A hundredth of the smallest double rounds to zero, and this raises no error.
    QTest::newRow("4,9E-324 x 1") << "4,9E-324"
                                  << "1"
                                  << "0"
                                  << "";
    QTest::newRow("1e309 x 1") << "1e309"
                               << "1"
                               << "0"
                               << "'1e309" + kNotANumber + ".";
    QTest::newRow("1 x 10,000 nines") << "1" << repeated('9', 10000) << "0"
                                      << "'" + repeated('9', 10000) + kNotANumber + ".";
}

void ExtremesTest::percentage()
{
    QFETCH(QString, amount);
    QFETCH(QString, percentage);
    QFETCH(QString, result);
    QFETCH(QString, error);
    ExtremeWindow w;
    w.window->EditAmount->setText(amount);
    w.window->EditPercentage->setText(percentage);
    // The click is what runs the calculator, so both fields must be filled before it.
    QTest::mouseClick(w.window->Button3, Qt::LeftButton);
    verifySound(w);
    QCOMPARE(w.window->EditResult->text(), result);
    if (error.isEmpty()) {
        QCOMPARE(w.boxTexts(), QStringList{});
    } else {
        QCOMPARE(w.boxTexts(), QStringList{error});
        // The kind tells the two paths apart: these errors come in an Error box, those of a tax
        // run in a Message box.
        QCOMPARE(w.boxes.boxes().front().kind, ui::BoxKind::Error);
    }
}

// The class with Q_OBJECT lives in a .cpp file, so its moc output has to be included after it for
// the meta-object to be defined.
SUITE_MAIN(ExtremesTest)
#include "test_extremes.moc"
