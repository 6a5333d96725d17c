// The page "ESERCIZI": the teacher's choices on the left, the preview or the trial on the right;
// places in pixels at 96 dpi. The controls of a pay slip sheet stand in the places of an income
// tax sheet's, shown instead of them: the year in the table's, the instalments and days in the
// items', a check box for each question of tax::payslipQuestions() in those of
// tax::irpefQuestions(), one under the other; the rows below follow the longer list.

#include "tax/sheet.h"
#include "ui/pages/esercizipage.h"
#include "ui/pages/exercisetrial.h"
#include "ui/pages/sheetpreview.h"
#include "ui/widgets/access/announcer.h"
#include "ui/widgets/boxes/guardedconnect.h"
#include "ui/widgets/choosers/pagecombobox.h"
#include "ui/widgets/choosers/tabledropdown.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/utf8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>

namespace ui {

namespace {

QSpinBox* makeSpin(QWidget* parent, const char* name, const QRect& place, int from, int to,
                   int value, const QString& accessibleName)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setGeometry(place);
    spin->setRange(from, to);
    spin->setValue(value);
    spin->setFont(windowFont(12));
    spin->setAccessibleName(accessibleName);
    return spin;
}

QComboBox* makeDropDown(QWidget* parent, const char* name, const QRect& place,
                        const QStringList& entries, const QString& accessibleName)
{
    auto* box = new PageComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(place);
    box->setFont(windowFont(12));
    box->addItems(entries);
    box->setAccessibleName(accessibleName);
    return box;
}

// A check box for each question of a list, from `y` down; returns the y below the last.
int makeQuestionChecks(QWidget* parent, std::span<const tax::QuestionType> questions, int y,
                       std::vector<QCheckBox*>& checks)
{
    for (const tax::QuestionType& question : questions) {
        const QString caption = fromUtf8(question.caption);
        // As wide as box and caption: the focus ring goes round them, not round empty space.
        // Measured, not asked of the control, which would polish it before the zoom sees it.
        const QFont font = windowFont(12);
        const int width = QFontMetrics(font).horizontalAdvance(caption) + 24;
        QCheckBox* check =
            makeCheck(parent, ("Check" + std::string(question.id)).c_str(), {16, y, width, 17},
                      caption, QStringLiteral("Domanda ") + caption);
        check->setFont(font);
        check->setChecked(question.byDefault);
        checks.push_back(check);
        y += 22;
    }
    return y;
}

} // namespace

void EserciziPage::build()
{
    const TextFont bold{12, true};
    LabelTipo = makeLabel(this, "LabelTipo", {8, 12, 120, 15}, QStringLiteral("Tipo:"), bold);
    ComboBoxTipo = makeDropDown(this, "ComboBoxTipo", {150, 8, 150, 23},
                                {QStringLiteral("IRPEF"), QStringLiteral("Busta paga")},
                                QStringLiteral("Tipo"));
    ComboBoxTipo->setAccessibleDescription(
        QStringLiteral("Esercizi sull'imposta di un reddito, o sulla busta paga di un lavoratore "
                       "dipendente dalla RAL al netto"));
    LabelTipo->setBuddy(ComboBoxTipo);

    LabelNumeroEsercizi = makeLabel(this, "LabelNumeroEsercizi", {8, 40, 120, 15},
                                    QStringLiteral("Numero di esercizi:"), bold);
    EditNumeroEsercizi = makeSpin(this, "EditNumeroEsercizi", {150, 36, 60, 23}, 1,
                                  tax::kMaxExercises, 10, QStringLiteral("Numero di esercizi"));
    LabelNumeroEsercizi->setBuddy(EditNumeroEsercizi);

    LabelRedditoDa = makeLabel(this, "LabelRedditoDa", {8, 68, 140, 15},
                               QStringLiteral("Redditi da (€):"), bold);
    EditRedditoDa = makeEdit(this, "EditRedditoDa", {150, 64, 100, 23}, QStringLiteral("10000"),
                             QStringLiteral("Redditi da (€)"));
    LabelRedditoFinoA =
        makeLabel(this, "LabelRedditoFinoA", {8, 96, 140, 15}, QStringLiteral("fino a (€):"), bold);
    EditRedditoFinoA = makeEdit(this, "EditRedditoFinoA", {150, 92, 100, 23},
                                QStringLiteral("80000"), QStringLiteral("fino a (€)"));
    LabelPasso =
        makeLabel(this, "LabelPasso", {8, 124, 140, 15}, QStringLiteral("a passi di (€):"), bold);
    EditPasso = makeEdit(this, "EditPasso", {150, 120, 100, 23}, QStringLiteral("500"),
                         QStringLiteral("a passi di (€)"));
    for (auto [label, box] :
         {std::pair{LabelRedditoDa, EditRedditoDa}, std::pair{LabelRedditoFinoA, EditRedditoFinoA},
          std::pair{LabelPasso, EditPasso}})
        label->setBuddy(box);
    // Its caption, name and description are the type's (showKind).

    LabelTabella =
        makeLabel(this, "LabelTabella", {8, 154, 60, 15}, QStringLiteral("Tabella:"), bold);
    ComboBoxTabella = new TableDropDown(
        programFolder_, QString(),
        [](const TableSource& source) {
            return readTableFile(source, QStringLiteral("La tabella resta com'era."));
        },
        this);
    ComboBoxTabella->setObjectName(QStringLiteral("ComboBoxTabella"));
    ComboBoxTabella->setGeometry(70, 150, 230, 23);
    ComboBoxTabella->setAccessibleName(QStringLiteral("Tabella"));
    LabelTabella->setBuddy(ComboBoxTabella);
    LabelAnno = makeLabel(this, "LabelAnno", {8, 154, 60, 15}, QStringLiteral("Anno:"), bold);
    ComboBoxAnno =
        makeDropDown(this, "ComboBoxAnno", {70, 150, 100, 23}, {}, QStringLiteral("Anno"));
    ComboBoxAnno->setAccessibleDescription(
        QStringLiteral("Le regole della busta paga dell'anno, dalla cartella bustapaga"));
    LabelAnno->setBuddy(ComboBoxAnno);

    LabelVoci = makeLabel(this, "LabelVoci", {8, 182, 292, 15},
                          QStringLiteral("Voci che gli esercizi possono spuntare:"), bold);
    ComboBoxVoci =
        makeDropDown(this, "ComboBoxVoci", {8, 200, 292, 23},
                     {QStringLiteral("Nessuna"), QStringLiteral("Deduzioni"),
                      QStringLiteral("Detrazioni"), QStringLiteral("Deduzioni e detrazioni")},
                     QStringLiteral("Voci che gli esercizi possono spuntare"));
    ComboBoxVoci->setAccessibleDescription(
        QStringLiteral("Gli importi sono quelli scritti nella pagina del calcolatore"));
    LabelVoci->setBuddy(ComboBoxVoci);
    LabelMensilitaGiorni = makeLabel(this, "LabelMensilitaGiorni", {8, 182, 292, 15},
                                     QStringLiteral("Mensilità e giorni di lavoro:"), bold);
    QStringList terms;
    for (const tax::PayTerms t : {tax::PayTerms::Fixed, tax::PayTerms::Mensilita,
                                  tax::PayTerms::Giorni, tax::PayTerms::Both})
        terms << fromUtf8(tax::payTermsText(t));
    ComboBoxMensilitaGiorni = makeDropDown(this, "ComboBoxMensilitaGiorni", {8, 200, 292, 23},
                                           terms, QStringLiteral("Mensilità e giorni di lavoro"));
    ComboBoxMensilitaGiorni->setAccessibleDescription(
        QStringLiteral("Quelli che ogni esercizio estrae; gli altri sono 13 mensilità e 365 "
                       "giorni"));
    LabelMensilitaGiorni->setBuddy(ComboBoxMensilitaGiorni);

    LabelDomande = makeLabel(this, "LabelDomande", {8, 232, 292, 15},
                             QStringLiteral("Domande di ogni esercizio:"), bold);
    int y = std::max(makeQuestionChecks(this, tax::irpefQuestions(), 252, CheckDomande),
                     makeQuestionChecks(this, tax::payslipQuestions(), 252, CheckDomandeBusta));

    y += 2;
    LabelNumeroScheda = makeLabel(this, "LabelNumeroScheda", {8, y + 5, 80, 15},
                                  QStringLiteral("Scheda n.:"), bold);
    EditNumeroScheda =
        makeSpin(this, "EditNumeroScheda", {90, y + 1, 80, 23}, int(tax::kFirstSheet),
                 int(tax::kLastSheet), 1, QStringLiteral("Scheda n."));
    EditNumeroScheda->setAccessibleDescription(
        QStringLiteral("Lo stesso numero, con le stesse scelte, rifà la stessa scheda"));
    LabelNumeroScheda->setBuddy(EditNumeroScheda);
    ButtonNuovaScheda = makeButton(this, "ButtonNuovaScheda", {176, y, 124, 25},
                                   QStringLiteral("Nuova scheda"), QStringLiteral("Nuova scheda"));
    ButtonNuovaScheda->setAccessibleDescription(QStringLiteral("Estrae un nuovo numero di scheda"));
    y += 29;
    LabelVersioni =
        makeLabel(this, "LabelVersioni", {8, y + 5, 80, 15}, QStringLiteral("Versioni:"), bold);
    EditVersioni = makeSpin(this, "EditVersioni", {90, y + 1, 80, 23}, 1, tax::kMaxVersions, 1,
                            QStringLiteral("Versioni"));
    EditVersioni->setAccessibleDescription(
        QStringLiteral("Quante schede diverse, numerate di seguito da questa, stampare o salvare "
                       "insieme, e le loro soluzioni nello stesso ordine"));
    LabelVersioni->setBuddy(EditVersioni);
    y += 33;

    ButtonStampaScheda =
        makeButton(this, "ButtonStampaScheda", {8, y, 142, 25}, QStringLiteral("Stampa scheda"),
                   QStringLiteral("Stampa scheda"));
    ButtonStampaSoluzioni =
        makeButton(this, "ButtonStampaSoluzioni", {158, y, 142, 25},
                   QStringLiteral("Stampa soluzioni"), QStringLiteral("Stampa soluzioni"));
    ButtonStampaScheda->setAccessibleDescription(
        QStringLiteral("Stampa la scheda di ogni versione ") + print::dialogDestination());
    ButtonStampaSoluzioni->setAccessibleDescription(
        QStringLiteral("Stampa le soluzioni di ogni versione ") + print::dialogDestination());
    y += 31;
    ButtonSalvaPdf = makeButton(this, "ButtonSalvaPdf", {8, y, 142, 25},
                                QStringLiteral("Salva PDF..."), QStringLiteral("Salva PDF..."));
    ButtonSalvaPdf->setAccessibleDescription(
        QStringLiteral("Salva come PDF quel che mostra l'anteprima, per ogni versione"));
    ButtonProva = makeButton(this, "ButtonProva", {158, y, 142, 25}, QStringLiteral("Prova"),
                             QStringLiteral("Prova"));
    ButtonProva->setAccessibleDescription(
        QStringLiteral("Un esercizio alla volta, con le risposte da controllare"));
    y += 33;
    LabelErrore = makeLabel(this, "LabelErrore", {8, y, 292, 48}, QString(), {12, true},
                            LabelSize::FixedWrapping);
    LabelErrore->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColour(LabelErrore, QColor(200, 0, 0));

    LabelAnteprima = makeLabel(this, "LabelAnteprima", {312, 12, 110, 15},
                               QStringLiteral("Mostra e salva:"), bold);
    ComboBoxAnteprima = makeDropDown(this, "ComboBoxAnteprima", {424, 8, 170, 23},
                                     {QStringLiteral("Scheda"), QStringLiteral("Soluzioni"),
                                      QStringLiteral("Scheda e soluzioni")},
                                     QStringLiteral("Mostra e salva"));
    LabelAnteprima->setBuddy(ComboBoxAnteprima);

    Pagine = new QStackedWidget(this);
    Pagine->setObjectName(QStringLiteral("Pagine"));
    Pagine->setGeometry(312, 36, 564, 542);
    AnteprimaScheda = new SheetPreview(Pagine);
    AnteprimaScheda->setObjectName(QStringLiteral("AnteprimaScheda"));
    AnteprimaScheda->setAccessibleName(QStringLiteral("Anteprima"));
    AnteprimaScheda->setAccessibleDescription(QStringLiteral(
        "Le pagine come si stampano: le frecce su e giù leggono una riga alla volta"));
    Prova = new ExerciseTrial(Pagine);
    Pagine->addWidget(AnteprimaScheda);
    Pagine->addWidget(Prova);

    const auto refresh = [this] { changed(); };
    connectGuarded(EditNumeroEsercizi, &QSpinBox::valueChanged, this, refresh);
    connectGuarded(EditNumeroScheda, &QSpinBox::valueChanged, this, refresh);
    for (QLineEdit* box : {EditRedditoDa, EditRedditoFinoA, EditPasso})
        connectGuarded(box, &QLineEdit::textChanged, this, refresh);
    connectGuarded(ComboBoxTabella, &TableDropDown::tableChosen, this, refresh);
    connectGuarded(ComboBoxTabella, &TableDropDown::tableReread, this, refresh);
    connectGuarded(ComboBoxVoci, &QComboBox::currentIndexChanged, this, refresh);
    connectGuarded(ComboBoxMensilitaGiorni, &QComboBox::currentIndexChanged, this, refresh);
    connectGuarded(ComboBoxAnno, &QComboBox::currentIndexChanged, this, refresh);
    connectGuarded(ComboBoxTipo, &QComboBox::currentIndexChanged, this, [this] { showKind(); });
    connectGuarded(ComboBoxAnteprima, &QComboBox::currentIndexChanged, this, refresh);
    for (const auto* checks : {&CheckDomande, &CheckDomandeBusta})
        for (QCheckBox* check : *checks)
            connectGuarded(check, &QCheckBox::toggled, this, refresh);
    // A choice the user makes is told where the focus stays, with why it makes no sheet if so.
    for (QComboBox* box :
         {ComboBoxTipo, ComboBoxAnno, ComboBoxVoci, ComboBoxMensilitaGiorni, ComboBoxAnteprima})
        connectGuarded(box, &QComboBox::activated, this, [this, box] { tellChoice(box); });
    connectGuarded(ComboBoxTabella, &TableDropDown::tableChosen, this,
                   [this] { tellChoice(ComboBoxTabella); });
    // Typed into, a box that makes no sheet says why once typing pauses.
    for (QLineEdit* box : {EditRedditoDa, EditRedditoFinoA, EditPasso})
        connectGuarded(box, &QLineEdit::textChanged, this, [this, box] {
            if (!box->hasFocus())
                return;
            if (LabelErrore->text().isEmpty())
                cancelAnnouncement(this);
            else
                announceAfterPause(this, LabelErrore->text());
        });
    connectGuarded(ButtonNuovaScheda, &QPushButton::clicked, this,
                   [this] { ButtonNuovaSchedaClick(); });
    connectGuarded(ButtonStampaScheda, &QPushButton::clicked, this,
                   [this] { ButtonStampaSchedaClick(); });
    connectGuarded(ButtonStampaSoluzioni, &QPushButton::clicked, this,
                   [this] { ButtonStampaSoluzioniClick(); });
    connectGuarded(ButtonSalvaPdf, &QPushButton::clicked, this, [this] { ButtonSalvaPdfClick(); });
    connectGuarded(ButtonProva, &QPushButton::clicked, this, [this] { ButtonProvaClick(); });
    connectGuarded(Prova, &ExerciseTrial::closed, this, [this] {
        Pagine->setCurrentWidget(AnteprimaScheda);
        ButtonProva->setFocus();
    });
}

QList<QWidget*> EserciziPage::tabChain() const
{
    QList<QWidget*> chain{ComboBoxTipo,     EditNumeroEsercizi, EditRedditoDa,
                          EditRedditoFinoA, EditPasso,          ComboBoxTabella,
                          ComboBoxAnno,     ComboBoxVoci,       ComboBoxMensilitaGiorni};
    for (QCheckBox* check : CheckDomande)
        chain << check;
    for (QCheckBox* check : CheckDomandeBusta)
        chain << check;
    chain << EditNumeroScheda << ButtonNuovaScheda << EditVersioni << ButtonStampaScheda
          << ButtonStampaSoluzioni << ButtonSalvaPdf << ButtonProva << ComboBoxAnteprima
          << AnteprimaScheda;
    return chain;
}

} // namespace ui
