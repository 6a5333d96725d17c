#pragma once

// "Prova": one exercise of the sheet at a time with a box for each question. "Controlla" marks
// each answer right or wrong against the key, "Mostra soluzione" shows the worked steps,
// "Prossimo" moves on; the score runs over the exercises checked. Once its solution is shown an
// exercise counts, with no answer right, and its marks say why.

#include "tax/sheet.h"

#include <QString>
#include <QWidget>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace ui {

class ExerciseTrial : public QWidget
{
    Q_OBJECT
public:
    explicit ExerciseTrial(QWidget* parent = nullptr);

    QLabel* LabelEsercizio = nullptr;
    QScrollArea* Domande = nullptr;
    QPushButton* ButtonControlla = nullptr;
    QPushButton* ButtonMostraSoluzione = nullptr;
    QPushButton* ButtonProssimo = nullptr;
    QPushButton* ButtonTornaScheda = nullptr;
    QLabel* LabelPunteggio = nullptr;
    QLabel* LabelSoluzione = nullptr;

    // The answer boxes and their marks of the exercise shown, in question order.
    const std::vector<QLineEdit*>& answerBoxes() const { return boxes_; }
    const std::vector<QLabel*>& marks() const { return marks_; }

    // Starts again at the sheet's first exercise, the score at nothing.
    void start(const tax::SheetDefinition& definition);
    int current() const { return current_; }

    void ButtonControllaClick();
    void ButtonMostraSoluzioneClick();
    void ButtonProssimoClick();

    // The focusable controls in Tab order.
    QList<QWidget*> tabChain() const;

Q_SIGNALS:
    void closed();          // "Torna alla scheda"
    void tabChainChanged(); // the answer boxes were made anew

private:
    void show(int exercise);
    // The last check's marks beside the boxes, the exercise's right answers counted from them
    // (none once its solution is shown); the score over the exercises checked.
    void showMarks();
    void showScore();

    tax::SheetDefinition definition_;
    std::vector<tax::Exercise> exercises_;
    std::vector<tax::Answer> answers_;
    std::vector<QLineEdit*> boxes_;
    std::vector<QLabel*> marks_;
    std::vector<tax::Mark> checked_; // the exercise shown at its last check; empty before one
    std::vector<int> rightIn_; // right answers of each exercise at its last check, -1 unchecked
    std::vector<bool> shown_;  // each exercise's solution shown
    QString data_;             // the exercise's data on one line, as a screen reader reads it
    int current_ = 0;
};

} // namespace ui
