#pragma once

// What a pupil does before printing: type an income, open "PROSPETTO RIASSUNTIVO", press
// "STAMPA". Controls are found by their names.

#include "tests/support/startedwindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

inline QPlainTextEdit* memoOf(StartedWindow& started)
{
    return started.window->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
}

// Types the income into the income box, one calculation per keystroke, and shows the report.
inline void calculate(StartedWindow& started, const QString& income)
{
    auto* box = started.window->findChild<QComboBox*>(QStringLiteral("ComboBoxReddito"));
    QVERIFY(box);
    box->lineEdit()->clear();
    QTest::keyClicks(box->lineEdit(), income);
    auto* pages = started.window->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    pages->setCurrentWidget(started.window->findChild<QWidget*>(QStringLiteral("TabSheet3")));
    QTRY_VERIFY(memoOf(started)->isVisible());
}

inline void pressStampa(StartedWindow& started)
{
    auto* button = started.window->findChild<QPushButton*>(QStringLiteral("Button2"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("STAMPA"));
    QTest::mouseClick(button, Qt::LeftButton);
}
