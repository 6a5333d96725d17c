#pragma once

// A result a label shows, reached by Tab for reading only (ui::makeReadable). It is named by its
// text, as Qt names a label; Orca speaks no label's description, so where the text does not say
// what it shows (the "0" before any run, nothing for a bracket the income does not reach), the
// result is labelled by what it is: "Imposta dello scaglione 3: nessuna".

#include <QAccessible>
#include <QAccessibleWidget>

class QLabel;

namespace ui {

class ResultInterface : public QAccessibleWidget
{
public:
    // `what` names the result: "Imposta dello scaglione 3".
    ResultInterface(QLabel* label, const QString& what);
    ~ResultInterface() override;
    ResultInterface(const ResultInterface&) = delete;
    ResultInterface& operator=(const ResultInterface&) = delete;

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;

    // Whether a result's text says what it shows: a run's texts name their figure before a
    // colon ("Imposte Totali: €7.140,00").
    static bool saysWhatItIs(const QString& text);

private:
    QLabel* label() const;

    QAccessible::Id caption_ = 0;
};

} // namespace ui
