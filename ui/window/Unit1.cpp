#include "ui/window/Unit1.h"

#include "tax/config.h"
#include "ui/platform/localesettings.h"
#include "ui/platform/programfolder.h"
#include "ui/widgets/access/accessibility.h"
#include "ui/widgets/access/announcer.h"
#include "ui/widgets/boxes/guardedconnect.h"
#include "ui/widgets/boxes/messagebox.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/utf8.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>

T_PRINCIPALE* PRINCIPALE = nullptr;

T_PRINCIPALE::T_PRINCIPALE(tax::ModuleState& state, const std::filesystem::path& programFolder,
                           QWidget* parent)
    : QWidget(parent), state_(state), programFolder_(programFolder),
      folderOpener_([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("_PRINCIPALE"));
    ui::installAccessibility();
    buildWindow();
    connectHandlers();
    ui::runHandler([this] { FormCreate(this); });
}

T_PRINCIPALE::T_PRINCIPALE(tax::ModuleState& state, const QString& programFolder, QWidget* parent)
    : T_PRINCIPALE(state, ui::nativePath(programFolder), parent)
{
}

T_PRINCIPALE::~T_PRINCIPALE() = default;

template <typename Control, typename Signal>
void T_PRINCIPALE::wire(Control* control, Signal signal, void (T_PRINCIPALE::*handler)(QObject*))
{
    ui::connectGuarded(control, signal, this,
                       [this, control, handler] { (this->*handler)(control); });
}

void T_PRINCIPALE::connectHandlers()
{
    wire(ButtonCalcolaTasse, &QPushButton::clicked, &T_PRINCIPALE::ButtonCalcolaTasseClick);
    // A user's edit of the text and a pick from the list; programmatic changes raise neither.
    wire(ComboBoxReddito->lineEdit(), &QLineEdit::textEdited, &T_PRINCIPALE::ComboBoxRedditoChange);
    wire(ComboBoxReddito, &QComboBox::activated, &T_PRINCIPALE::ComboBoxRedditoChange);
    // Enter in the box tells the result of what was typed at once, not after the pause.
    ui::connectGuarded(ComboBoxReddito->lineEdit(), &QLineEdit::returnPressed, this,
                       [this] { ui::announcePendingNow(this); });
    wire(Button1, &QPushButton::clicked, &T_PRINCIPALE::Button1Click);
    // toggled, not clicked: the rule must also run when the other handler unticks a box.
    wire(ChecklavoroDipendente, &QCheckBox::toggled, &T_PRINCIPALE::ChecklavoroDipendenteClick);
    wire(ChecklavoroAutonomo, &QCheckBox::toggled, &T_PRINCIPALE::ChecklavoroAutonomoClick);
    wire(Button2, &QPushButton::clicked, &T_PRINCIPALE::Button2Click);
    wire(Button3, &QPushButton::clicked, &T_PRINCIPALE::Button3Click);
    // A left press on an entry (the list's click, wherever the button is then let go), or the
    // keyboard moving the selection; a drag's selection changes and a double click's second
    // press pick nothing more.
    ui::connectGuarded(ListBox1, &QListWidget::pressed, this, [this] {
        if (QGuiApplication::mouseButtons() == Qt::LeftButton)
            ListBox1Click(ListBox1);
    });
    ui::connectGuarded(ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!ListBox1->selectedItems().isEmpty() &&
            QGuiApplication::mouseButtons() == Qt::NoButton && pickOnMove())
            ListBox1Click(ListBox1);
    });
    // Enter, not a double click's activation.
    ui::connectGuarded(ListBox1, &QListWidget::activated, this, [this] {
        if (QGuiApplication::mouseButtons() == Qt::NoButton)
            ListBox1Enter(ListBox1);
    });
    // A screen reader hears where it is in the list, and what a pick does, as it enters.
    ui::connectGuarded(ListBox1, &QListWidget::currentRowChanged, ListBox1,
                       [list = ListBox1] { describeHelpPick(*list); });
    ui::connectGuarded(qApp, &QApplication::focusChanged, ListBox1,
                       [list = ListBox1](QWidget*, QWidget* now) {
                           if (now == list)
                               describeHelpPick(*list);
                       });
}

void T_PRINCIPALE::FormCreate(QObject* /*Sender*/)
{
    VisualizzaFileInListBox();
    RiempiElencoRedditi();
    const tax::ConfigResult config =
        tax::CaricaConfigurazione(state_, programFolder_, ImpostazioniLocali());
    if (config.outcome != tax::ConfigOutcome::Read)
        ui::MessageBox::show(ui::fromUtf8(config.message),
                             ui::shownPath(programFolder_ / "config.ini"));
    ImpostaImportiPredefiniti();
}

void T_PRINCIPALE::RiempiElencoRedditi()
{
    const QString text = ComboBoxReddito->currentText();
    ComboBoxReddito->addItems({"10000", "15000", "20000", "25000", "30000", "40000", "50000",
                               "75000", "100000", "200000", "1000000", "10000000"});
    // Adding to an empty list selects the first entry; the box keeps its own text instead.
    ComboBoxReddito->setCurrentIndex(-1);
    ui::setBoxText(ComboBoxReddito->lineEdit(), text);
}

void T_PRINCIPALE::ImpostaImportiPredefiniti()
{
    ui::setBoxText(EditLavoroDipendente, QStringLiteral("1000"));
    ui::setBoxText(EditCarichiFamiliari, QStringLiteral("500"));
    ui::setBoxText(EditSpeseMediche, QStringLiteral("300"));
    ui::setBoxText(EditVarie, QStringLiteral("200"));
    ui::setBoxText(EditLavoroAutonomo, QStringLiteral("0"));
    ui::setBoxText(EditCreditoImposta, QStringLiteral("1000"));
    ui::setBoxText(EditContributiPre, QStringLiteral("1000"));
}

tax::Locale T_PRINCIPALE::ImpostazioniLocali()
{
    return ui::localeSettings();
}
