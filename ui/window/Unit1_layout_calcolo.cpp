// The calculator page "IMPOSTA IRPEF LORDA" with its two panels: the deductions and
// detractions (silver) and the percentage calculator (green).

#include "ui/chart/barchart.h"
#include "ui/chart/bracketbars.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/fontwhenshown.h"
#include "ui/widgets/incomebox.h"
#include "ui/window/Unit1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using ui::LabelSize;
using ui::makeButton;
using ui::makeCheck;
using ui::makeEdit;
using ui::makeLabel;
using ui::TextFont;

namespace {

// The notice's red and the percentage panel's green; each bracket's captions take its bar's
// colour (chart::kBracketColours).
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kSilver(192, 192, 192);
const QColor kMaroon(128, 0, 0);

QLabel* coloured(QLabel* label, const QColor& colour)
{
    ui::setTextColour(label, colour);
    return label;
}

} // namespace

void T_PRINCIPALE::buildCalculator()
{
    QWidget* page = TabSheet2;
    const TextFont bold{12, true};
    const auto wrapping = LabelSize::FixedWrapping;

    Label1 = makeLabel(page, "Label1", {7, -3, 653, 30},
                       QStringLiteral("IRPEF Imposta di Reddito sulle Persone Fisiche 2024 a tre "
                                      "scaglioni"),
                       {21, true});
    LabelREDDITOTOT = makeLabel(page, "LabelREDDITOTOT", {32, 31, 173, 15},
                                QStringLiteral("SCEGLIERE UN REDDITO TOTALE"));

    ComboBoxReddito = new ui::IncomeBox(page);
    ComboBoxReddito->setObjectName(QStringLiteral("ComboBoxReddito"));
    ComboBoxReddito->setGeometry(32, 46, 145, 40);
    // Its box made first, in the window's font, so that it lays its text out in its own font
    // when it shows.
    ComboBoxReddito->setEditable(true);
    ui::layOutFontWhenShown(ComboBoxReddito->lineEdit());
    ComboBoxReddito->setFont(ui::windowFont(24));
    // Typed text is never completed, inserted into the list, or matched on Enter: only the
    // user's own edits and picks change the text.
    ComboBoxReddito->setCompleter(nullptr);
    ComboBoxReddito->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxReddito->setDuplicatesEnabled(true);
    // Qt picks the entry matching the typed text when editing finishes (Enter, focus leaving);
    // that is neither an edit nor a pick, so it must not run a calculation.
    disconnect(ComboBoxReddito->lineEdit(), &QLineEdit::editingFinished, ComboBoxReddito, nullptr);
    ComboBoxReddito->setMaxVisibleItems(8);
    ui::setBoxText(ComboBoxReddito->lineEdit(), QStringLiteral("10000"));
    ComboBoxReddito->setAccessibleName(QStringLiteral("Scegliere un reddito totale"));
    ComboBoxReddito->setAccessibleDescription(
        QStringLiteral("Reddito totale in euro, senza punti delle migliaia"));

    Label6 = makeLabel(page, "Label6", {32, 96, 282, 15},
                       QStringLiteral("REDDITO TOTALE(Imponibile) - eventuali DEDUZIONI"));
    LabelRedditoRimanente =
        makeLabel(page, "LabelRedditoRimanente", {32, 110, 6, 15}, QStringLiteral("0"));

    const QString underline = QStringLiteral("___");
    const QString rate = QStringLiteral("ALIQUOTA  %");
    LabDa1 = makeLabel(page, "LabDa1", {3, 147, 15, 15}, underline);
    LabScaglione1 = coloured(
        makeLabel(page, "LabScaglione1", {18, 164, 63, 15}, QStringLiteral("Scaglione 1"), bold),
        chart::kBracketColours[0]);
    ALIQUOTA =
        coloured(makeLabel(page, "ALIQUOTA", {123, 165, 74, 15}, rate), chart::kBracketColours[0]);
    EditLimiteScaglione1 = makeEdit(page, "EditLimiteScaglione1", {0, 185, 121, 23},
                                    QStringLiteral("28000"), QStringLiteral("Scaglione 1 limite"));
    EditLimiteScaglione1->setAccessibleDescription(
        QStringLiteral("Limite del primo scaglione, solo da leggere"));
    EditAliquotaScaglione1 =
        makeEdit(page, "EditAliquotaScaglione1", {123, 186, 28, 23}, QStringLiteral("23"),
                 QStringLiteral("Scaglione 1 aliquota %"));
    EditAliquotaScaglione1->setAccessibleDescription(
        QStringLiteral("Aliquota del primo scaglione, solo da leggere"));
    CalcoloScaglione1 = makeLabel(page, "CalcoloScaglione1", {157, 188, 289, 32},
                                  QStringLiteral("0"), {}, wrapping);

    LabDa2 = makeLabel(page, "LabDa2", {3, 219, 15, 15}, underline);
    LabScaglione2 = coloured(
        makeLabel(page, "LabScaglione2", {17, 242, 63, 15}, QStringLiteral("Scaglione 2"), bold),
        chart::kBracketColours[1]);
    Label3 =
        coloured(makeLabel(page, "Label3", {123, 243, 74, 15}, rate), chart::kBracketColours[1]);
    EditLimiteScaglione2 =
        makeEdit(page, "EditLimiteScaglione2", {0, 270, 121, 23},
                 QStringLiteral("Da: €28.001 a €50.000"), QStringLiteral("Scaglione 2 limiti"));
    EditLimiteScaglione2->setAccessibleDescription(
        QStringLiteral("Limiti del secondo scaglione, solo da leggere"));
    EditAliquotaScaglione2 =
        makeEdit(page, "EditAliquotaScaglione2", {123, 270, 28, 23}, QStringLiteral("35"),
                 QStringLiteral("Scaglione 2 aliquota %"));
    EditAliquotaScaglione2->setAccessibleDescription(
        QStringLiteral("Aliquota del secondo scaglione, solo da leggere"));
    CalcoloScaglione2 = makeLabel(page, "CalcoloScaglione2", {157, 273, 289, 34},
                                  QStringLiteral("0"), {}, wrapping);

    LabDa3 = makeLabel(page, "LabDa3", {3, 310, 15, 15}, underline);
    LabScaglione3 = coloured(
        makeLabel(page, "LabScaglione3", {18, 326, 63, 15}, QStringLiteral("Scaglione 3"), bold),
        chart::kBracketColours[2]);
    Label4 =
        coloured(makeLabel(page, "Label4", {123, 327, 74, 15}, rate), chart::kBracketColours[2]);
    EditLimiteScaglione3 =
        makeEdit(page, "EditLimiteScaglione3", {0, 347, 121, 23}, QStringLiteral("Oltre: €50.000"),
                 QStringLiteral("Scaglione 3 limite"));
    EditLimiteScaglione3->setAccessibleDescription(
        QStringLiteral("Limite del terzo scaglione, solo da leggere"));
    EditAliquotaScaglione3 =
        makeEdit(page, "EditAliquotaScaglione3", {123, 348, 28, 23}, QStringLiteral("43"),
                 QStringLiteral("Scaglione 3 aliquota %"));
    EditAliquotaScaglione3->setAccessibleDescription(
        QStringLiteral("Aliquota del terzo scaglione, solo da leggere"));
    CalcoloScaglione3 = makeLabel(page, "CalcoloScaglione3", {157, 348, 289, 40},
                                  QStringLiteral("0"), {}, wrapping);

    LabelRisultatoTasse =
        makeLabel(page, "LabelRisultatoTasse", {7, 407, 16, 37}, QStringLiteral("0"), {27, true});

    ButtonCalcolaTasse = makeButton(page, "ButtonCalcolaTasse", {87, 447, 290, 71},
                                    QStringLiteral("Calcola IMPOSTE PROGRESSIVE"),
                                    QStringLiteral("Calcola IMPOSTE PROGRESSIVE"));
    ButtonCalcolaTasse->setAccessibleDescription(
        QStringLiteral("Calcola le imposte del reddito scelto, scaglione per scaglione"));
    ButtonCalcolaTasse->setFont(ui::windowFont(19, true));

    Label2 = coloured(makeLabel(page, "Label2", {24, 524, 435, 60},
                                QStringLiteral("Questo calcolo è preciso , ma si potrebbero "
                                               "insinuare lievi differenze dovute da piccole "
                                               "variazioni nei decimali durante i calcoli o "
                                               "arrotondamenti sulle grandi cifre."),
                                {}, wrapping),
                      kRed);

    buildPercentagePanel();
    buildDeductionPanel();

    // The labels that name a box, for screen readers that announce a box by its label.
    const std::pair<QLabel*, QWidget*> labelled[] = {
        {LabelREDDITOTOT, ComboBoxReddito}, {LabScaglione1, EditLimiteScaglione1},
        {ALIQUOTA, EditAliquotaScaglione1}, {LabScaglione2, EditLimiteScaglione2},
        {Label3, EditAliquotaScaglione2},   {LabScaglione3, EditLimiteScaglione3},
        {Label4, EditAliquotaScaglione3},   {Label5, EditAmount},
        {Label7, EditPercentage},           {Label8, EditResult},
    };
    for (const auto& [label, box] : labelled)
        label->setBuddy(box);

    ChartTasse = new chart::BarChart(page);
    ChartTasse->setObjectName(QStringLiteral("ChartTasse"));
    ChartTasse->setGeometry(497, 274, 357, 294);
    ChartTasse->setTitle(QStringLiteral("ISTOGRAMMA : IMPOSTE PER SCAGLIONI"));
}

void T_PRINCIPALE::buildDeductionPanel()
{
    Panel3 = new ui::Panel(kSilver, TabSheet2);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(474, 29, 391, 239);
    QPalette black = Panel3->palette();
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        black.setColor(role, Qt::black);
    Panel3->setPalette(black);
    QWidget* panel = Panel3;
    const TextFont heading{11, true};

    LabelDetrazioni = coloured(makeLabel(panel, "LabelDetrazioni", {4, 4, 169, 13},
                                         QStringLiteral("DETRAZIONI riducono l' imposta"), heading),
                               kMaroon);
    LabelDeduzioni = coloured(makeLabel(panel, "LabelDeduzioni", {204, 4, 175, 13},
                                        QStringLiteral("DEDUZIONI riducono l'imponibile"), heading),
                              kMaroon);

    const auto item = [panel](QCheckBox*& check, const char* checkName, const QRect& checkPlace,
                              QLineEdit*& edit, const char* editName, const QRect& editPlace,
                              const QString& caption, const QString& kind) {
        check = makeCheck(panel, checkName, checkPlace, caption, kind + QLatin1Char(' ') + caption);
        edit = makeEdit(panel, editName, editPlace, QStringLiteral("0"),
                        QStringLiteral("Importo ") + caption);
    };
    const QString detrazione = QStringLiteral("Detrazione");
    const QString deduzione = QStringLiteral("Deduzione");
    item(ChecklavoroDipendente, "ChecklavoroDipendente", {4, 27, 123, 17}, EditLavoroDipendente,
         "EditLavoroDipendente", {125, 23, 38, 23}, QStringLiteral("Lavoro Dipendente"),
         detrazione);
    item(CheckCarichiFamiliari, "CheckCarichiFamiliari", {4, 50, 123, 17}, EditCarichiFamiliari,
         "EditCarichiFamiliari", {125, 48, 38, 23}, QStringLiteral("Carichi familiari"),
         detrazione);
    item(CheckSpeseMediche, "CheckSpeseMediche", {4, 73, 123, 17}, EditSpeseMediche,
         "EditSpeseMediche", {125, 73, 38, 23}, QStringLiteral("Spese Mediche"), detrazione);
    item(CheckVarie, "CheckVarie", {4, 96, 104, 17}, EditVarie, "EditVarie", {125, 99, 38, 23},
         QStringLiteral("Varie"), detrazione);
    item(ChecklavoroAutonomo, "ChecklavoroAutonomo", {4, 123, 112, 17}, EditLavoroAutonomo,
         "EditLavoroAutonomo", {125, 124, 38, 23}, QStringLiteral("Lavoro Autonomo"), detrazione);
    item(CheckCreditiImposta, "CheckCreditiImposta", {4, 150, 98, 17}, EditCreditoImposta,
         "EditCreditoImposta", {125, 150, 38, 23}, QStringLiteral("Crediti Imposta"), detrazione);
    item(CheckAltreDetrazioni, "CheckAltreDetrazioni", {4, 178, 98, 17}, EditAltreDetrazioni,
         "EditAltreDetrazioni", {125, 176, 38, 23}, QStringLiteral("Altre Detrazioni"), detrazione);
    item(CheckContributiPre, "CheckContributiPre", {203, 27, 140, 17}, EditContributiPre,
         "EditContributiPre", {343, 23, 37, 23}, QStringLiteral("Contributi previdenziali"),
         deduzione);
    item(CheckAltreDeduzioni, "CheckAltreDeduzioni", {203, 50, 140, 17}, EditAltreDeduzioni,
         "EditAltreDeduzioni", {343, 50, 37, 23}, QStringLiteral("Altre Deduzioni"), deduzione);

    Button1 = makeButton(panel, "Button1", {256, 172, 123, 25}, QStringLiteral("CALCOLA I TOTALI"),
                         QStringLiteral("CALCOLA I TOTALI"));
    Button1->setAccessibleDescription(
        QStringLiteral("Somma le detrazioni e le deduzioni spuntate"));
    LabelDetrazioniTotali =
        makeLabel(panel, "LabelDetrazioniTotali", {6, 214, 6, 15}, QStringLiteral("0"));
    LabelDeduzioniTotali =
        makeLabel(panel, "LabelDeduzioniTotali", {190, 214, 6, 15}, QStringLiteral("0"));
}

void T_PRINCIPALE::buildPercentagePanel()
{
    Panel2 = new ui::Panel(kGreen, TabSheet2);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(346, 33, 113, 136);
    QWidget* panel = Panel2;
    const TextFont bold{12, true};

    // In Segoe UI the heading fills its place up to the panel's bevel; the stand-in face, narrowed
    // as everywhere, is 1 px wider and runs into the bevel, so it is narrowed a little more.
    const TextFont heading{12, true, 85};
    Label9 = coloured(
        makeLabel(panel, "Label9", {6, 7, 106, 15}, QStringLiteral("CALCOLA PERCENT."), heading),
        Qt::white);
    Label5 = coloured(makeLabel(panel, "Label5", {14, 30, 55, 15}, QStringLiteral("IMPORTO"), bold),
                      Qt::white);
    EditAmount = makeEdit(panel, "EditAmount", {71, 22, 40, 23}, QStringLiteral("0"),
                          QStringLiteral("Importo"));
    EditAmount->setAccessibleDescription(QStringLiteral("Importo di cui calcolare la percentuale"));
    Label7 = coloured(
        makeLabel(panel, "Label7", {3, 57, 63, 15}, QStringLiteral("PERCENT %"), bold), Qt::white);
    EditPercentage = makeEdit(panel, "EditPercentage", {72, 54, 39, 23}, QStringLiteral("0"),
                              QStringLiteral("Percent %"));
    EditPercentage->setAccessibleDescription(
        QStringLiteral("Percentuale da applicare all'importo"));
    Label8 = coloured(
        makeLabel(panel, "Label8", {4, 83, 62, 15}, QStringLiteral("RISULTATO"), bold), Qt::white);
    EditResult = makeEdit(panel, "EditResult", {72, 83, 39, 23}, QStringLiteral("0"),
                          QStringLiteral("Risultato"));
    EditResult->setAccessibleDescription(
        QStringLiteral("La percentuale dell'importo, scritta da CALCOLA"));
    Button3 = makeButton(panel, "Button3", {52, 112, 61, 18}, QStringLiteral("CALCOLA"),
                         QStringLiteral("CALCOLA"));
    Button3->setAccessibleDescription(QStringLiteral("Calcola la percentuale dell'importo"));
}
