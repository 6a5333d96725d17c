#pragma once

// The main window. Flow: a control's signal runs its handler inside one error boundary; the
// handler reads the controls, calls tax/, and writes what comes back into the controls (a
// calculation's effects arrive in order through a RunSink). The window holds no tax state: the
// module state belongs to main() and is handed in by reference.

#include "tax/engine.h"
#include "ui/platform/programfolder.h"
#include "ui/print/reportprinter.h"

#include <QUrl>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace chart {
class BarChart;
}
namespace ui {
class CurvePage;
class PassoPassoPage;
class EserciziPage;
class BustaPagaPage;
class Panel;
} // namespace ui

class T_PRINCIPALE : public QWidget
{
    Q_OBJECT
public:
    // programFolder ends with a separator; config.ini and FAQ_DIDATTICHE are looked for there, by
    // the folder's native name (bytes on Linux, wide characters on Windows).
    explicit T_PRINCIPALE(tax::ModuleState& state,
                          const std::filesystem::path& programFolder = ui::executableFolder(),
                          QWidget* parent = nullptr);
    // A Program folder named in Unicode, as tests and tools name one.
    T_PRINCIPALE(tax::ModuleState& state, const QString& programFolder, QWidget* parent = nullptr);
    ~T_PRINCIPALE() override;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QLineEdit* EditLimiteScaglione1 = nullptr;
    QLineEdit* EditAliquotaScaglione1 = nullptr;
    QLabel* LabScaglione1 = nullptr;
    QLabel* LabScaglione2 = nullptr;
    QLabel* LabScaglione3 = nullptr;
    QLineEdit* EditLimiteScaglione2 = nullptr;
    QLineEdit* EditAliquotaScaglione2 = nullptr;
    QLineEdit* EditLimiteScaglione3 = nullptr;
    QLineEdit* EditAliquotaScaglione3 = nullptr;
    QLabel* ALIQUOTA = nullptr;
    QLabel* LabelREDDITOTOT = nullptr;
    QLabel* LabelRisultatoTasse = nullptr;
    QPushButton* ButtonCalcolaTasse = nullptr;
    chart::BarChart* ChartTasse = nullptr;
    QLabel* CalcoloScaglione1 = nullptr;
    QLabel* CalcoloScaglione2 = nullptr;
    QLabel* CalcoloScaglione3 = nullptr;
    QComboBox* ComboBoxReddito = nullptr;
    QLabel* Label1 = nullptr;
    ui::Panel* Panel1 = nullptr;
    QLabel* LabDa1 = nullptr;
    QLabel* LabDa2 = nullptr;
    QLabel* LabDa3 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* LabelRedditoRimanente = nullptr;
    QLabel* Label6 = nullptr;
    ui::Panel* Panel3 = nullptr;
    QLabel* LabelDetrazioniTotali = nullptr;
    QCheckBox* ChecklavoroDipendente = nullptr;
    QCheckBox* CheckCarichiFamiliari = nullptr;
    QCheckBox* CheckSpeseMediche = nullptr;
    QCheckBox* CheckVarie = nullptr;
    QLineEdit* EditLavoroDipendente = nullptr;
    QLineEdit* EditCarichiFamiliari = nullptr;
    QLineEdit* EditSpeseMediche = nullptr;
    QLineEdit* EditVarie = nullptr;
    QLineEdit* EditCreditoImposta = nullptr;
    QCheckBox* CheckCreditiImposta = nullptr;
    QLineEdit* EditLavoroAutonomo = nullptr;
    QCheckBox* ChecklavoroAutonomo = nullptr;
    QLabel* LabelDetrazioni = nullptr;
    QLabel* LabelDeduzioni = nullptr;
    QLineEdit* EditContributiPre = nullptr;
    QCheckBox* CheckContributiPre = nullptr;
    QLabel* LabelDeduzioniTotali = nullptr;
    QLabel* Image1 = nullptr;
    QTextEdit* RichEdit1 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QCheckBox* CheckAltreDeduzioni = nullptr;
    QLineEdit* EditAltreDeduzioni = nullptr;
    QCheckBox* CheckAltreDetrazioni = nullptr;
    QLineEdit* EditAltreDetrazioni = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QLabel* Label2 = nullptr;
    ui::Panel* Panel2 = nullptr;
    QLineEdit* EditAmount = nullptr;
    QLineEdit* EditPercentage = nullptr;
    QLineEdit* EditResult = nullptr;
    QPushButton* Button3 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QWidget* HELP = nullptr;
    QListWidget* ListBox1 = nullptr;
    // The page "CURVA DELLE IMPOSTE" and its content, built at the page's first show.
    QWidget* TabSheetCurva = nullptr;
    ui::CurvePage* CurvaImposte = nullptr;
    // The page "PASSO PASSO" and its content, built at the page's first show.
    QWidget* TabSheetPasso = nullptr;
    ui::PassoPassoPage* PassoPasso = nullptr;
    // The page "ESERCIZI", last, built at its first show.
    QWidget* TabSheetEsercizi = nullptr;
    ui::EserciziPage* Esercizi = nullptr;
    // The page "BUSTA PAGA", after "ESERCIZI", built at its first show.
    QWidget* TabSheetBustaPaga = nullptr;
    ui::BustaPagaPage* BustaPaga = nullptr;

    void FormCreate(QObject* Sender);
    void ButtonCalcolaTasseClick(QObject* Sender);
    void ChecklavoroAutonomoClick(QObject* Sender);
    void ChecklavoroDipendenteClick(QObject* Sender);
    void ComboBoxRedditoChange(QObject* Sender);
    void CalcolaDetrazioni();
    void CalcolaDeduzioni();
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void VisualizzaFileInListBox();
    void OpenFolder(const std::filesystem::path& FolderPath);
    void ListBox1Click(QObject* Sender);
    // Enter on ListBox1's current entry: its note, inside the page (openNote).
    void ListBox1Enter(QObject* Sender);
    // Whether a keyboard move in ListBox1 picks, as a click does: always in the browser; on the
    // desktop unless a screen reader reads the program, as each pick would take the focus to the
    // file manager (the arrows then only move, and Enter opens the note).
    static bool pickOnMove();

    void RiempiElencoRedditi();
    void ImpostaImportiPredefiniti();
    // Builds the curve page if needed and hands it the table and the calculator's income.
    void MostraCurva();
    // Builds the page "PASSO PASSO" if needed and hands it the calculator's table.
    void MostraPasso();
    // Builds the exercise page if needed and hands it the calculator's table and amounts.
    void MostraEsercizi();
    // Builds the pay slip page if needed.
    void MostraBustaPaga();

    // The decimal and thousands separators of the system (ui::localeSettings).
    static tax::Locale ImpostazioniLocali();

    // How OpenFolder hands a folder to the desktop, false when nothing there could open it; tests
    // replace it to see the request.
    using FolderOpener = std::function<bool(const QUrl&)>;
    void setFolderOpener(FolderOpener opener) { folderOpener_ = std::move(opener); }
    // The clock of OpenFolder's one-second guard; tests set their own.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    void setClock(Clock clock) { clock_ = std::move(clock); }

private:
    void buildWindow();
    void buildIntroduction();
    void buildCalculator();
    void buildDeductionPanel();
    void buildPercentagePanel();
    void buildReport();
    void buildHelp();
    void buildCurvePage();
    void buildPassoPage();
    void buildEserciziPage();
    void buildBustaPagaPage();
    // An added page's empty tab at `index` (-1: last), whose first and every later show calls
    // `show`.
    QWidget* addPageTab(int index, const char* name, const QString& caption,
                        void (T_PRINCIPALE::*show)());
    // An added page, built at its first show, put in its tab with its controls right after the
    // tab bar in the Tab order; the focus Qt gave the still empty tab goes to its first control.
    void mountPage(QWidget* sheet, QWidget* page, const QList<QWidget*>& tabChain);
    void setTabOrders();
    void connectHandlers();

    // Wires a signal of `control` to a handler of this window, inside the error boundary
    // (ui::connectGuarded).
    template <typename Control, typename Signal>
    void wire(Control* control, Signal signal, void (T_PRINCIPALE::*handler)(QObject*));

    // The items as the check boxes and amount boxes hold them now.
    tax::Detrazioni detrazioni() const;
    tax::Deduzioni deduzioni() const;
    std::filesystem::path teachingFolder() const;
    // Tells screen readers where they are in the list (ListBox1) and what a pick does on this
    // platform (helpPickHint). Of the list alone: it runs as the list changes, the window's own
    // destruction included.
    static void describeHelpPick(QListWidget& list);
    static QString helpPickHint();
    // The note ListBox1's current entry names, shown in the list's place (ui::NoteViewer).
    void openNote();

    tax::ModuleState& state_;
    std::filesystem::path programFolder_;
    print::ReportPrinter printer_;
    FolderOpener folderOpener_;
    Clock clock_ = [] { return std::chrono::steady_clock::now(); };
    struct Opened
    {
        QUrl folder;
        std::chrono::steady_clock::time_point at;
    };
    std::optional<Opened> lastOpened_;
};

// The one main window of the program's run, set by main().
extern T_PRINCIPALE* PRINCIPALE;
