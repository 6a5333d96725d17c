#include "ui/pages/exercisetrial.h"

#include "ui/platform/localesettings.h"
#include "ui/widgets/access/announcer.h"
#include "ui/widgets/boxes/guardedconnect.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/utf8.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ui {

namespace {

const QColor kRight(0, 128, 0);
const QColor kWrong(200, 0, 0);
const QColor kShown(130, 80, 0); // right, but after the solution

QString joined(const std::vector<std::string>& lines)
{
    QStringList out;
    for (const std::string& line : lines)
        out << fromUtf8(line);
    return out.join(u'\n');
}

} // namespace

ExerciseTrial::ExerciseTrial(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Prova"));
    LabelEsercizio = makeLabel(this, "LabelEsercizio", {8, 8, 540, 64}, QString(), {12, true},
                               LabelSize::FixedWrapping);
    LabelEsercizio->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Domande = new QScrollArea(this);
    Domande->setObjectName(QStringLiteral("Domande"));
    Domande->setGeometry(8, 76, 548, 224);
    Domande->setWidgetResizable(true);
    Domande->setFrameShape(QFrame::NoFrame);
    Domande->setFocusPolicy(Qt::NoFocus); // Tab goes to the answer boxes themselves
    Domande->viewport()->setAutoFillBackground(false);
    ButtonControlla = makeButton(this, "ButtonControlla", {8, 306, 100, 25},
                                 QStringLiteral("Controlla"), QStringLiteral("Controlla"));
    ButtonControlla->setAccessibleDescription(
        QStringLiteral("Segna ogni risposta giusta o sbagliata"));
    ButtonMostraSoluzione =
        makeButton(this, "ButtonMostraSoluzione", {114, 306, 130, 25},
                   QStringLiteral("Mostra soluzione"), QStringLiteral("Mostra soluzione"));
    ButtonProssimo = makeButton(this, "ButtonProssimo", {250, 306, 100, 25},
                                QStringLiteral("Prossimo"), QStringLiteral("Prossimo"));
    ButtonProssimo->setAccessibleDescription(QStringLiteral("Passa all'esercizio seguente"));
    ButtonTornaScheda =
        makeButton(this, "ButtonTornaScheda", {356, 306, 130, 25},
                   QStringLiteral("Torna alla scheda"), QStringLiteral("Torna alla scheda"));
    LabelPunteggio = makeLabel(this, "LabelPunteggio", {8, 338, 540, 17}, QString(), {12, true});
    // The worked steps of a table of ten brackets run longer than the room left: they scroll.
    auto* steps = new QScrollArea(this);
    steps->setObjectName(QStringLiteral("Soluzione"));
    steps->setGeometry(8, 360, 548, 178);
    steps->setWidgetResizable(true);
    steps->setFrameShape(QFrame::NoFrame);
    steps->setFocusPolicy(Qt::NoFocus);
    steps->viewport()->setAutoFillBackground(false);
    LabelSoluzione =
        makeLabel(nullptr, "LabelSoluzione", {}, QString(), {}, LabelSize::FixedWrapping);
    LabelSoluzione->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelSoluzione->setTextInteractionFlags(Qt::TextSelectableByMouse);
    steps->setWidget(LabelSoluzione);

    connectGuarded(ButtonControlla, &QPushButton::clicked, this,
                   [this] { ButtonControllaClick(); });
    connectGuarded(ButtonMostraSoluzione, &QPushButton::clicked, this,
                   [this] { ButtonMostraSoluzioneClick(); });
    connectGuarded(ButtonProssimo, &QPushButton::clicked, this, [this] { ButtonProssimoClick(); });
    connect(ButtonTornaScheda, &QPushButton::clicked, this, &ExerciseTrial::closed);
}

void ExerciseTrial::start(const tax::SheetDefinition& definition)
{
    definition_ = definition;
    exercises_ = tax::drawExercises(definition.number, definition.choices);
    rightIn_.assign(exercises_.size(), -1);
    shown_.assign(exercises_.size(), false);
    show(0);
}

void ExerciseTrial::show(int exercise)
{
    current_ = exercise;
    const tax::Locale locale = localeSettings();
    const tax::Exercise& e = exercises_[std::size_t(exercise)];
    std::vector<std::string> data = tax::exerciseLines(exercise + 1, e, locale);
    answers_ = tax::answers(definition_, e, locale);
    checked_.clear();
    data[0] += " di " + std::to_string(exercises_.size());
    setLabelText(LabelEsercizio, joined(data));
    // Read with the first answer box, where the focus lands: a screen reader hears the data of
    // the exercise before its first question.
    data_ = LabelEsercizio->text().replace(u'\n', QStringLiteral(". "));

    // Made inside the scroll area: a widget without a parent is a window, and the interface a
    // screen reader got for it then would stay a window's, inside which Orca ignores the focus.
    auto* rows = new QWidget(Domande);
    rows->setAutoFillBackground(false);
    auto* grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    boxes_.clear();
    marks_.clear();
    for (std::size_t i = 0; i < answers_.size(); ++i) {
        const QString question = fromUtf8(answers_[i].question);
        auto* label = new QLabel(question + (answers_[i].rate ? " (%):" : " (€):"), rows);
        label->setFont(windowFont(12));
        auto* box = new QLineEdit(rows);
        box->setObjectName(QStringLiteral("EditRisposta%1").arg(i + 1));
        box->setAccessibleName(question);
        if (i == 0)
            box->setAccessibleDescription(data_);
        box->setFont(windowFont(12));
        box->setFixedWidth(120);
        label->setBuddy(box);
        auto* mark = new QLabel(rows);
        mark->setObjectName(QStringLiteral("LabelSegno%1").arg(i + 1));
        mark->setFont(windowFont(12, true));
        // "Non è un numero scritto bene" beside a long question, zoomed: on two lines, not cut.
        mark->setWordWrap(true);
        grid->addWidget(label, int(i), 0);
        grid->addWidget(box, int(i), 1);
        grid->addWidget(mark, int(i), 2);
        boxes_.push_back(box);
        marks_.push_back(mark);
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(int(answers_.size()), 1);
    Domande->setWidget(rows); // deletes the former exercise's boxes
    setLabelText(LabelSoluzione, QString());
    ButtonProssimo->setEnabled(exercise + 1 < int(exercises_.size()));
    QWidget* previous = boxes_.empty() ? nullptr : boxes_.front();
    for (QWidget* next : tabChain()) {
        if (previous && next != previous)
            setTabOrder(previous, next);
        previous = next;
    }
    Q_EMIT tabChainChanged();
    if (!boxes_.empty())
        boxes_.front()->setFocus();
    // Each box's caret placed now, after that focus: a new box's first caret move would otherwise
    // come as Tab enters it, before the focus, and Orca, taking the move for the focus, would read
    // the empty box and not its question.
    for (QLineEdit* box : boxes_)
        box->setCursorPosition(0);
}

void ExerciseTrial::ButtonControllaClick()
{
    const tax::Locale locale = localeSettings();
    checked_.clear();
    for (QLineEdit* box : boxes_)
        checked_.push_back(tax::markAnswer(answers_[checked_.size()],
                                           box->text().trimmed().toStdString(), locale));
    showMarks();
    showScore();
    // The marks appear away from the focus, which stays on the button.
    announce(this, LabelPunteggio->accessibleDescription() + QStringLiteral(". ") +
                       LabelPunteggio->text());
}

void ExerciseTrial::showMarks()
{
    const bool shown = shown_[std::size_t(current_)];
    int right = 0;
    QStringList spoken;
    for (std::size_t i = 0; i < checked_.size(); ++i) {
        const bool ok = checked_[i] == tax::Mark::Right;
        const QString mark = fromUtf8(tax::markText(checked_[i], shown));
        right += ok && !shown ? 1 : 0;
        marks_[i]->setText(mark);
        setTextColour(marks_[i], !ok ? kWrong : shown ? kShown : kRight);
        boxes_[i]->setAccessibleDescription(i == 0 ? mark + QStringLiteral(". ") + data_ : mark);
        spoken << fromUtf8(answers_[i].question) + QStringLiteral(": ") + mark;
    }
    if (!checked_.empty() || shown)
        rightIn_[std::size_t(current_)] = right;
    LabelPunteggio->setAccessibleDescription(spoken.join(QStringLiteral("; ")));
}

void ExerciseTrial::showScore()
{
    int total = 0, asked = 0;
    QStringList shown;
    for (std::size_t e = 0; e < rightIn_.size(); ++e) {
        if (shown_[e])
            shown << QString::number(e + 1);
        if (rightIn_[e] < 0)
            continue;
        total += rightIn_[e];
        asked += int(answers_.size()); // every exercise asks the same questions
    }
    QString score = QStringLiteral("Punteggio: %1 su %2").arg(total).arg(asked);
    if (!shown.isEmpty())
        score += (shown.size() == 1 ? QStringLiteral(" (soluzione mostrata: esercizio ")
                                    : QStringLiteral(" (soluzione mostrata: esercizi ")) +
                 shown.join(QStringLiteral(", ")) + u')';
    setLabelText(LabelPunteggio, score);
}

void ExerciseTrial::ButtonMostraSoluzioneClick()
{
    const tax::Locale locale = localeSettings();
    const std::size_t exercise = std::size_t(current_);
    std::vector<std::string> steps = tax::keyText(definition_, locale).blocks[exercise];
    // The data, shown above already, but for the income (or RAL) the steps start from.
    const std::vector<std::string> data =
        tax::exerciseLines(current_ + 1, exercises_[exercise], locale);
    steps.erase(steps.begin(), steps.begin() + std::ptrdiff_t(data.size()));
    if (data.size() > 1)
        steps.insert(steps.begin(), data[1]);
    shown_[exercise] = true;
    showMarks();
    showScore();
    setLabelText(
        LabelSoluzione,
        QStringLiteral("Soluzione mostrata: le risposte di questo esercizio non contano più.\n") +
            joined(steps));
    announce(this, LabelSoluzione->text().replace(u'\n', QStringLiteral(". ")));
}

void ExerciseTrial::ButtonProssimoClick()
{
    if (current_ + 1 < int(exercises_.size()))
        show(current_ + 1);
}

QList<QWidget*> ExerciseTrial::tabChain() const
{
    QList<QWidget*> chain(boxes_.begin(), boxes_.end());
    chain << ButtonControlla << ButtonMostraSoluzione << ButtonProssimo << ButtonTornaScheda;
    return chain;
}

} // namespace ui
