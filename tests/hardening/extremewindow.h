#pragma once

// The started window, in a Program folder whose config.ini the test chooses, and what it shows
// gathered for the checks that no extreme input may break.

#include "tests/support/startedwindow.h"
#include "ui/chart/barchart.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <memory>

class ExtremeWindow : public StartedWindow
{
public:
    using StartedWindow::StartedWindow;

    // As a user would: the text but its last character is already there, the last one is typed,
    // so the income box raises one change of the whole text.
    void typeIncome(const QString& text) const
    {
        QLineEdit* edit = window->ComboBoxReddito->lineEdit();
        edit->setText(text.chopped(1));
        QTest::keyClicks(edit, text.right(1));
    }

    // Every text on the window's controls, the report's lines, and the texts of the boxes shown.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const QLabel* label : window->findChildren<QLabel*>())
            texts << label->text();
        for (const QLineEdit* edit : window->findChildren<QLineEdit*>())
            texts << edit->text();
        texts << reportLines();
        for (const ui::ShownBox& box : boxes.boxes())
            texts << box.text;
        return texts;
    }

    QStringList reportLines() const
    {
        const QString report = window->Memo1->toPlainText();
        return report.isEmpty() ? QStringList{} : report.split(QLatin1Char('\n'));
    }

    QStringList boxTexts() const
    {
        QStringList texts;
        for (const ui::ShownBox& box : boxes.boxes())
            texts << box.text;
        return texts;
    }

    // Paints the chart off screen; a bar or an axis that cannot be drawn would crash or hang here.
    QImage paintedChart() const { return window->ChartTasse->grab().toImage(); }
};
