// The texts of the boxes and the application title.

#include "tax/numbers.h"
#include "tests/support/boxreader.h"
#include "tests/support/suitemain.h"
#include "ui/print/reportprinter.h"
#include "ui/widgets/boxes/messagebox.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>

Q_DECLARE_METATYPE(std::function<void()>)

class BoxTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void errorBoxAddsFullStop_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Floating point overflow"
                                << "Floating point overflow.";
        QTest::newRow("quote after text") << "'abc' is not a valid floating point value"
                                          << "'abc' is not a valid floating point value.";
        QTest::newRow("ends with full stop") << "Fatto."
                                             << "Fatto.";
        QTest::newRow("apostrophe is below") << "'"
                                             << "'";
        QTest::newRow("bang is below") << "Errore!"
                                       << "Errore!";
        QTest::newRow("percent is below") << "10%"
                                          << "10%";
        QTest::newRow("closing parenthesis is below") << "(x)"
                                                      << "(x)";
        QTest::newRow("slash is above") << "a/"
                                        << "a/.";
        QTest::newRow("digit is above") << "codice 7"
                                        << "codice 7.";
        QTest::newRow("accented letter") << "perché"
                                         << "perché.";
        QTest::newRow("empty") << ""
                               << "";
    }
    void errorBoxAddsFullStop()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ui::ErrorBox::text(message), shown);
    }

    void applicationErrorText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("secondLine");
        QTest::newRow("adds full stop") << "Printer is not currently printing"
                                        << "Printer is not currently printing.";
        QTest::newRow("keeps full stop") << "Fine."
                                         << "Fine.";
        QTest::newRow("any other last character") << "Errore!"
                                                  << "Errore!.";
        QTest::newRow("empty stays empty") << ""
                                           << "";
    }
    void applicationErrorText()
    {
        QFETCH(QString, message);
        QFETCH(QString, secondLine);
        QCOMPARE(ui::ApplicationErrorBox::text("tax::Error", "Veldrano", 0x12ab, message),
                 "Exception tax::Error in module Veldrano at 00000000000012AB.\n" + secondLine);
    }

    void applicationTitle_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("program") << "/opt/scuola/Veldrano"
                                 << "Veldrano";
        QTest::newRow("upper case with extension") << "C:/Classe/VELDRANO.EXE"
                                                   << "Veldrano";
        QTest::newRow("up to the first point") << "/x/veldrano.bin.old"
                                               << "veldrano";
        QTest::newRow("folder with points") << "/a.b/Prova"
                                            << "Prova";
    }
    void applicationTitle()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ui::applicationTitle(path), title);
    }

    void errorsInFlightAreNamed()
    {
        ui::BoxLog log;
        try {
            throw tax::ConversionError("'x' is not a valid floating point value");
        } catch (...) {
            ui::ApplicationErrorBox::showCurrent();
            ui::ErrorBox::showCurrent();
        }
        try {
            throw 7;
        } catch (...) {
            ui::ErrorBox::showCurrent();
        }
        QCOMPARE(log.boxes().size(), std::size_t(3));
        const ui::ShownBox& application = log.boxes()[0];
        QCOMPARE(application.kind, ui::BoxKind::ApplicationError);
        QCOMPARE(application.title, QStringLiteral("Application Error"));
        const QString module = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        const QRegularExpression text("^Exception tax::ConversionError in module " + module +
                                      " at [0-9A-F]{16}\\.\n'x' is not a valid floating point "
                                      "value\\.$");
        QVERIFY2(text.match(application.text).hasMatch(), qPrintable(application.text));
        // The type lives inside the module, never at its first byte.
        QVERIFY2(!application.text.contains(" at 0000000000000000."), qPrintable(application.text));
        QCOMPARE(log.boxes()[1].text, QStringLiteral("'x' is not a valid floating point value."));
        QCOMPARE(log.boxes()[2].text, QStringLiteral("Errore sconosciuto."));
    }

    // A typed income or a folder name may look like markup; every box shows it as it is.
    void boxesShowTheirTextAsPlainText_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        const QString income = QStringLiteral("Errore: '<b>1</b>&amp;' is not a valid floating "
                                              "point value");
        QTest::newRow("message") << int(ui::BoxKind::Message) << income;
        QTest::newRow("error") << int(ui::BoxKind::Error) << "<i>guasto</i>.";
        QTest::newRow("application error")
            << int(ui::BoxKind::ApplicationError) << "Exception tax::Error in module";
    }
    void boxesShowTheirTextAsPlainText()
    {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        QString text;
        Qt::TextFormat format = Qt::AutoText;
        readOpenBox(
            [&] {
                switch (ui::BoxKind(kind)) {
                case ui::BoxKind::Message:
                    ui::MessageBox::show(shown);
                    break;
                case ui::BoxKind::Error:
                    ui::ErrorBox::show(QStringLiteral("<i>guasto</i>"));
                    break;
                case ui::BoxKind::ApplicationError:
                    try {
                        throw tax::Error("<b>x</b>");
                    } catch (...) {
                        ui::ApplicationErrorBox::showCurrent();
                    }
                    break;
                }
            },
            [&](const QMessageBox& box) {
                text = box.text();
                format = box.textFormat();
            });
        QVERIFY2(text.startsWith(shown), qPrintable(text));
        QCOMPARE(format, Qt::PlainText);
    }

    void logRecordsInsteadOfOpening()
    {
        ui::BoxLog log;
        ui::MessageBox::show("avviso");
        ui::ErrorBox::show("guasto");
        QCOMPARE(log.boxes().size(), std::size_t(2));
        QCOMPARE(log.boxes()[0].kind, ui::BoxKind::Message);
        QCOMPARE(log.boxes()[0].title, ui::applicationTitle());
        QCOMPARE(log.boxes()[0].text, QStringLiteral("avviso"));
        QCOMPARE(log.boxes()[1].kind, ui::BoxKind::Error);
        QCOMPARE(log.boxes()[1].text, QStringLiteral("guasto."));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // A handler's escaping error: the user's and the system's errors go to the default error
    // box and the program goes on; a logic error, a fault of the program, to "Application Error"
    // and the message loop ends with code 1.
    void handlerErrorsReachTheirBox_data()
    {
        QTest::addColumn<std::function<void()>>("handler");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("exitCode");
        const int error = int(ui::BoxKind::Error);
        const int application = int(ui::BoxKind::ApplicationError);
        QTest::newRow("engine error")
            << std::function<void()>([] { throw tax::Error("guasto"); }) << error << "guasto." << 0;
        QTest::newRow("printing error")
            << std::function<void()>([] { throw print::Error("Printing in progress"); }) << error
            << "Printing in progress." << 0;
        QTest::newRow("not a std::exception")
            << std::function<void()>([] { throw 7; }) << error << "Errore sconosciuto." << 0;
        QTest::newRow("logic error")
            << std::function<void()>([] { throw std::logic_error("tax::Label 99 has no control"); })
            << application << "Exception std::logic_error in module" << 1;
        QTest::newRow("out of range")
            << std::function<void()>([] { throw std::out_of_range("basic_string::substr"); })
            << application << "Exception std::out_of_range in module" << 1;
    }
    void handlerErrorsReachTheirBox()
    {
        QFETCH(std::function<void()>, handler);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(int, exitCode);
        ui::BoxLog log;
        ui::runHandler(handler);
        QCOMPARE(log.boxes().size(), std::size_t(1));
        QCOMPARE(int(log.boxes()[0].kind), kind);
        QVERIFY2(log.boxes()[0].text.startsWith(text), qPrintable(log.boxes()[0].text));
        // The message loop, run now, either ends at once with code 1 or runs until stopped.
        QTimer::singleShot(200, qApp, [] { QCoreApplication::exit(0); });
        QCOMPARE(QCoreApplication::exec(), exitCode);
    }
};

SUITE_MAIN(BoxTexts)

#include "test_boxes.moc"
