/*
 * Runs three chart suites under one QApplication, adding up their failures so that a failing suite
 * does not stop the next; exits 0 only without failures.
 */
#include "tests/support/suitemain.h"

#include <QApplication>

int runChartModelTests(int argc, char** argv);
int runValueAxisTests(int argc, char** argv);
int runChartImageTests(int argc, char** argv);

int main(int argc, char** argv)
{
    suite::applyEnvironment();
    QApplication app(argc, argv);
    int failures = 0;
    failures += runChartModelTests(argc, argv);
    failures += runValueAxisTests(argc, argv);
    failures += runChartImageTests(argc, argv);
    return failures == 0 ? 0 : 1;
}
