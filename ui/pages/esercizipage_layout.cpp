// The page "ESERCIZI": the teacher's choices on the left, the preview or the trial on the right;
// places in pixels at 96 dpi. A check box for each question of tax::irpefQuestions(), one under
// the other; the rows below follow the last.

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

} // namespace

void EserciziPage::build()
{
    const TextFont bold{12, true};
    LabelNumeroEsercizi = makeLabel(this, "LabelNumeroEsercizi", {8, 12, 120, 15},
                                    QStringLiteral("Numero di esercizi:"), bold);
    EditNumeroEsercizi = makeSpin(this, "EditNumeroEsercizi", {150, 8, 60, 23}, 1,
                                  tax::kMaxExercises, 10, QStringLiteral("Numero di esercizi"));
    LabelNumeroEsercizi->setBuddy(EditNumeroEsercizi);

    LabelRedditoDa = makeLabel(this, "LabelRedditoDa", {8, 40, 140, 15},
                               QStringLiteral("Redditi da (€):"), bold);
    EditRedditoDa = makeEdit(this, "EditRedditoDa", {150, 36, 100, 23}, QStringLiteral("10000"),
                             QStringLiteral("Redditi da (€)"));
    LabelRedditoFinoA =
        makeLabel(this, "LabelRedditoFinoA", {8, 68, 140, 15}, QStringLiteral("fino a (€):"), bold);
    EditRedditoFinoA = makeEdit(this, "EditRedditoFinoA", {150, 64, 100, 23},
                                QStringLiteral("80000"), QStringLiteral("fino a (€)"));
    LabelPasso =
        makeLabel(this, "LabelPasso", {8, 96, 140, 15}, QStringLiteral("a passi di (€):"), bold);
    EditPasso = makeEdit(this, "EditPasso", {150, 92, 100, 23}, QStringLiteral("500"),
                         QStringLiteral("a passi di (€)"));
    for (auto [label, box] :
         {std::pair{LabelRedditoDa, EditRedditoDa}, std::pair{LabelRedditoFinoA, EditRedditoFinoA},
          std::pair{LabelPasso, EditPasso}})
        label->setBuddy(box);
    EditRedditoDa->setAccessibleDescription(
        QStringLiteral("Il reddito più basso degli esercizi, in euro, senza punti delle migliaia"));

    LabelTabella =
        makeLabel(this, "LabelTabella", {8, 126, 60, 15}, QStringLiteral("Tabella:"), bold);
    ComboBoxTabella = new TableDropDown(
        programFolder_, QString(),
        [](const TableSource& source) {
            return readTableFile(source, QStringLiteral("La tabella resta com'era."));
        },
        this);
    ComboBoxTabella->setObjectName(QStringLiteral("ComboBoxTabella"));
    ComboBoxTabella->setGeometry(70, 122, 230, 23);
    ComboBoxTabella->setAccessibleName(QStringLiteral("Tabella"));
    LabelTabella->setBuddy(ComboBoxTabella);

    LabelVoci = makeLabel(this, "LabelVoci", {8, 154, 292, 15},
                          QStringLiteral("Voci che gli esercizi possono spuntare:"), bold);
    ComboBoxVoci = new PageComboBox(this);
    ComboBoxVoci->setObjectName(QStringLiteral("ComboBoxVoci"));
    ComboBoxVoci->setGeometry(8, 172, 292, 23);
    ComboBoxVoci->setFont(windowFont(12));
    ComboBoxVoci->addItems({QStringLiteral("Nessuna"), QStringLiteral("Deduzioni"),
                            QStringLiteral("Detrazioni"),
                            QStringLiteral("Deduzioni e detrazioni")});
    ComboBoxVoci->setAccessibleName(QStringLiteral("Voci che gli esercizi possono spuntare"));
    ComboBoxVoci->setAccessibleDescription(
        QStringLiteral("Gli importi sono quelli scritti nella pagina del calcolatore"));
    LabelVoci->setBuddy(ComboBoxVoci);

    LabelDomande = makeLabel(this, "LabelDomande", {8, 204, 292, 15},
                             QStringLiteral("Domande di ogni esercizio:"), bold);
    int y = 224;
    for (const tax::QuestionType& question : tax::irpefQuestions()) {
        const QString caption = fromUtf8(question.caption);
        // As wide as box and caption: the focus ring goes round them, not round empty space.
        // Measured, not asked of the control, which would polish it before the zoom sees it.
        const QFont font = windowFont(12);
        const int width = QFontMetrics(font).horizontalAdvance(caption) + 24;
        QCheckBox* check =
            makeCheck(this, ("Check" + std::string(question.id)).c_str(), {16, y, width, 17},
                      caption, QStringLiteral("Domanda ") + caption);
        check->setFont(font);
        check->setChecked(question.byDefault);
        CheckDomande.push_back(check);
        y += 22;
    }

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
    LabelErrore = makeLabel(this, "LabelErrore", {8, y, 292, 64}, QString(), {12, true},
                            LabelSize::FixedWrapping);
    LabelErrore->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColour(LabelErrore, QColor(200, 0, 0));

    LabelAnteprima = makeLabel(this, "LabelAnteprima", {312, 12, 110, 15},
                               QStringLiteral("Mostra e salva:"), bold);
    ComboBoxAnteprima = new PageComboBox(this);
    ComboBoxAnteprima->setObjectName(QStringLiteral("ComboBoxAnteprima"));
    ComboBoxAnteprima->setGeometry(424, 8, 170, 23);
    ComboBoxAnteprima->setFont(windowFont(12));
    ComboBoxAnteprima->addItems({QStringLiteral("Scheda"), QStringLiteral("Soluzioni"),
                                 QStringLiteral("Scheda e soluzioni")});
    ComboBoxAnteprima->setAccessibleName(QStringLiteral("Mostra e salva"));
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
    connectGuarded(ComboBoxAnteprima, &QComboBox::currentIndexChanged, this, refresh);
    for (QCheckBox* check : CheckDomande)
        connectGuarded(check, &QCheckBox::toggled, this, refresh);
    // A choice the user makes is told where the focus stays, with why it makes no sheet if so.
    for (QComboBox* box : {ComboBoxVoci, ComboBoxAnteprima})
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
    QList<QWidget*> chain{EditNumeroEsercizi, EditRedditoDa,   EditRedditoFinoA,
                          EditPasso,          ComboBoxTabella, ComboBoxVoci};
    for (QCheckBox* check : CheckDomande)
        chain << check;
    chain << EditNumeroScheda << ButtonNuovaScheda << EditVersioni << ButtonStampaScheda
          << ButtonStampaSoluzioni << ButtonSalvaPdf << ButtonProva << ComboBoxAnteprima
          << AnteprimaScheda;
    return chain;
}

} // namespace ui
