// What the window takes from the system it runs on: the regional settings (registered once per
// system locale, VELDRANO_SYSTEM_LOCALE naming it) and a Program folder of any name.

#include "tests/support/startedwindow.h"
#include "tests/support/suitemain.h"
#include "tests/support/windowsteps.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <memory>

namespace {

struct SystemLocale
{
    const char* name;         // VELDRANO_SYSTEM_LOCALE
    tax::Locale separators;   // decimal, thousands
    const char* result30000;  // LabelRisultatoTasse after typing 30000
    const char* ownDecimal;   // an income written with this system's decimal separator
    const char* otherDecimal; // the same income written the other way
};

const SystemLocale kLocales[] = {
    {"it", tax::kItalian, "Imposte Totali: €7.140,00", "30000,50", "30000.50"},
    {"en", {".", ","}, "Imposte Totali: €7,140.00", "30000.50", "30000,50"},
};

const SystemLocale* systemLocale()
{
    const QByteArray name = qgetenv("VELDRANO_SYSTEM_LOCALE");
    for (const SystemLocale& locale : kLocales)
        if (name == locale.name)
            return &locale;
    return nullptr;
}

} // namespace

class SystemTests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void regionalSettingsAreTheSystems()
    {
        const SystemLocale* locale = systemLocale();
        QVERIFY2(locale, "VELDRANO_SYSTEM_LOCALE names no locale of the table");
        QCOMPARE(T_PRINCIPALE::ImpostazioniLocali(), locale->separators);

        StartedWindow started;
        QVERIFY(QTest::qWaitForWindowExposed(started.window.get()));
        calculate(started, QStringLiteral("30000"));
        QCOMPARE(started.window->LabelRisultatoTasse->text(),
                 QString::fromUtf8(locale->result30000));
        QVERIFY(started.boxes.boxes().empty());

        // The system's decimal separator reads; the other one is not a number here.
        calculate(started, QString::fromLatin1(locale->ownDecimal));
        QVERIFY(started.boxes.boxes().empty());
        calculate(started, QString::fromLatin1(locale->otherDecimal));
        QVERIFY(!started.boxes.boxes().empty());
        QCOMPARE(started.boxes.boxes().back().text,
                 QStringLiteral("Errore: '%1' is not a valid floating point value")
                     .arg(QString::fromLatin1(locale->otherDecimal)));
    }

    // The Program folder is wherever the teacher unpacked the program: its name and the names in
    // FAQ_DIDATTICHE may hold any character, also outside the system's code page.
    void programFolderOfAnyName_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::newRow("spaces") << "Classe 3 B"
                                << "Esercizio 1.pdf";
        QTest::newRow("Italian accents") << "Città è già"
                                         << "perché così.docx";
        QTest::newRow("Greek and Chinese") << "Ελληνικά 漢字"
                                           << "φόρος 税.txt";
        QTest::newRow("beyond 16 bits") << "Materiale 📚"
                                        << "𝄞 musica.pdf";
    }
    void programFolderOfAnyName()
    {
        QFETCH(QString, folder);
        QFETCH(QString, file);
        ModalWatchdog watchdog;
        ui::BoxLog boxes;
        ProgramFolder root;
        root.addFolder(folder + QStringLiteral("/FAQ_DIDATTICHE"));
        root.addFile(folder + QStringLiteral("/FAQ_DIDATTICHE/") + file);
        // A rate of 25 %, so the file is seen to be read.
        root.addFile(folder + QStringLiteral("/config.ini"), "[Aliquote]\nAliquota1=25E-2\n");
        tax::ModuleState state;
        const QString programFolder = root.path() + folder + QDir::separator();
        T_PRINCIPALE window(state, programFolder);

        for (const ui::ShownBox& box : boxes.boxes())
            QFAIL(qPrintable("unexpected notice: " + box.text));
        QCOMPARE(window.ListBox1->count(), 1);
        QCOMPARE(window.ListBox1->item(0)->text(), file);
        QCOMPARE(state.Aliquote()[0], 0.25);

        QVERIFY(watchdog.opened().isEmpty());
    }
};

SUITE_MAIN(SystemTests)

#include "test_system.moc"
