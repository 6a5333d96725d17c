// Qt's own texts in the window started as the program starts it: Italian whatever the system's
// language (this suite runs under an Italian and under an English system), and Qt's English ones,
// with no error, where the catalogue is missing or unreadable.

#include "tests/support/boxreader.h"
#include "tests/support/startedwindow.h"
#include "tests/support/suitemain.h"
#include "ui/platform/qttexts.h"
#include "ui/platform/startup.h"
#include "ui/widgets/boxes/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTextEdit>
#include <QTranslator>
#include <memory>

namespace {

// A control's right-click menu, as Qt builds it.
std::unique_ptr<QMenu> contextMenuOf(QWidget* control)
{
    if (auto* box = qobject_cast<QComboBox*>(control))
        control = box->lineEdit();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return std::unique_ptr<QMenu>(edit->createStandardContextMenu());
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        return std::unique_ptr<QMenu>(plain->createStandardContextMenu());
    if (auto* rich = qobject_cast<QTextEdit*>(control))
        return std::unique_ptr<QMenu>(rich->createStandardContextMenu());
    return nullptr;
}

// The menu's entries as shown, without separators and without the shortcut after the tab.
QStringList entries(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
    return texts;
}

QStringList menuOf(const StartedWindow& started, const char* name)
{
    auto* control = started.window->findChild<QWidget*>(QString::fromLatin1(name));
    if (!control)
        return {QStringLiteral("no control named ") + QString::fromLatin1(name)};
    const std::unique_ptr<QMenu> menu = contextMenuOf(control);
    return menu ? entries(*menu) : QStringList{QStringLiteral("no edit box")};
}

// The entries each edit box's menu shows, Italian and English.
struct EditMenu
{
    const char* name;
    QStringList italian;
    QStringList english;
};

const QStringList kWritableItalian = {"Ann&ulla", "&Rifai",  "&Taglia",        "&Copia",
                                      "&Incolla", "Elimina", "Seleziona tutto"};
const QStringList kWritableEnglish = {"&Undo",  "&Redo",  "Cu&t",      "&Copy",
                                      "&Paste", "Delete", "Select All"};
const QStringList kReadOnlyItalian = {"&Copia", "Seleziona tutto"};
const QStringList kReadOnlyEnglish = {"&Copy", "Select All"};

const EditMenu kMenus[] = {
    {"EditLavoroDipendente", kWritableItalian, kWritableEnglish},
    {"ComboBoxReddito", kWritableItalian, kWritableEnglish},
    {"Memo1", kWritableItalian, kWritableEnglish},
    {"RichEdit1", kReadOnlyItalian, kReadOnlyEnglish},
};

// The text of each button of the program's box whose kind is given, read while it is open.
QStringList openBoxButtons(ui::BoxKind kind)
{
    QStringList texts;
    readOpenBox(
        [kind] {
            if (kind == ui::BoxKind::Message)
                ui::MessageBox::show(QStringLiteral("avviso"));
            else
                ui::ErrorBox::show(QStringLiteral("guasto"));
        },
        [&texts](const QMessageBox& box) {
            for (const QAbstractButton* button : box.buttons())
                texts << button->text();
        });
    return texts;
}

QStringList* caught = nullptr;

// Loads the catalogue in `folder`; the messages Qt writes meanwhile go to `messages`.
QTranslator* installCatching(const QString& folder, QStringList& messages)
{
    caught = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { *caught << message; });
    QTranslator* installed = ui::installQtTranslation(folder);
    qInstallMessageHandler(previous);
    caught = nullptr;
    return installed;
}

} // namespace

class QtTexts : public QObject
{
    Q_OBJECT

    // The catalogue the start-up installed; the application owns it.
    QTranslator* startUp_ = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        startUp_ = QCoreApplication::instance()->findChild<QTranslator*>();
        QVERIFY2(startUp_, "the start-up installed no catalogue");
        QCOMPARE(startUp_->language(), QStringLiteral("it_IT"));
    }

    void editMenusAreItalian()
    {
        StartedWindow started;
        QVERIFY(QTest::qWaitForWindowExposed(started.window.get()));
        for (const EditMenu& menu : kMenus)
            QCOMPARE(menuOf(started, menu.name), menu.italian);
        QVERIFY(started.boxes.boxes().empty());
    }

    // The program's own boxes and the buttons Qt gives the boxes of its dialogs.
    void boxButtonsAreItalian()
    {
        QCOMPARE(openBoxButtons(ui::BoxKind::Message), QStringList{"OK"});
        QCOMPARE(openBoxButtons(ui::BoxKind::Error), QStringList{"OK"});

        struct Button
        {
            QMessageBox::StandardButton button;
            const char* text;
        };
        const Button buttons[] = {{QMessageBox::Cancel, "Annulla"},
                                  {QMessageBox::Close, "Chiudi"},
                                  {QMessageBox::Yes, "&Sì"},
                                  {QMessageBox::Save, "Salva"}};
        QMessageBox box;
        for (const Button& button : buttons)
            QCOMPARE(box.addButton(button.button)->text(), QString::fromUtf8(button.text));
    }

    // A machine without Qt's catalogues, or with a damaged one: no error, no box, Qt's English.
    void missingOrUnreadableCatalogueKeepsEnglish_data()
    {
        QTest::addColumn<QByteArray>("catalogue"); // qtbase_it.qm's content; null: no file
        QTest::addColumn<bool>("folder");          // whether the folder exists at all
        QFile real(QStringLiteral("%1/qtbase_it.qm").arg(ui::qtTranslationsFolder()));
        QVERIFY2(real.open(QIODevice::ReadOnly), qPrintable(real.fileName()));
        const QByteArray whole = real.readAll();
        QTest::newRow("no folder") << QByteArray() << false;
        QTest::newRow("folder without it") << QByteArray() << true;
        QTest::newRow("empty file") << QByteArray("") << true;
        QTest::newRow("not a catalogue") << QByteArray(4096, 'x') << true;
        QTest::newRow("catalogue cut short") << whole.left(whole.size() / 2) << true;
        QTest::newRow("catalogue cut after its header") << whole.left(20) << true;
    }
    void missingOrUnreadableCatalogueKeepsEnglish()
    {
        QFETCH(QByteArray, catalogue);
        QFETCH(bool, folder);
        QVERIFY(QCoreApplication::removeTranslator(startUp_));
        const auto restore = qScopeGuard([this] { QCoreApplication::installTranslator(startUp_); });

        ProgramFolder machine;
        const QString translations = machine.path() + QStringLiteral("translations");
        if (folder)
            machine.addFolder(QStringLiteral("translations"));
        if (!catalogue.isNull())
            machine.addFile(QStringLiteral("translations/qtbase_it.qm"), catalogue);
        QStringList messages;
        QCOMPARE(installCatching(translations, messages), nullptr);
        QCOMPARE(messages, QStringList());

        StartedWindow started;
        QVERIFY(QTest::qWaitForWindowExposed(started.window.get()));
        for (const EditMenu& menu : kMenus)
            QCOMPARE(menuOf(started, menu.name), menu.english);
        QVERIFY(started.boxes.boxes().empty());
    }
};

// The program's own start-up around the application object, then the tests.
int main(int argc, char* argv[])
{
    suite::applyEnvironment();
    ui::beforeToolkit();
    QApplication application(argc, argv);
    ui::toolkitStarted();
    QtTexts tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "test_qttexts.moc"
