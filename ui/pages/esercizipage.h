#pragma once

// The page "ESERCIZI": exercise sheets with their keys. The teacher chooses the type (the income
// tax, or pay slips), how many exercises, the incomes (a pay slip's RAL), the table (a pay slip's
// year), which items may be ticked (a pay slip's instalments and days drawn) and which questions
// are asked, and a sheet number that makes the same sheet again; the sheet and its key are
// previewed as they print, printed through the system's print dialog or saved as a PDF (in the
// browser: through its print dialog, and the PDF as a download). "Versioni" prints or saves that
// many sheets with consecutive numbers in one document, their keys in another. "Prova" lets a pupil
// answer one exercise at a time and check the answers.

#include "tax/engine.h"
#include "tax/sheet.h"
#include "ui/print/printdialog.h"

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace print {
class ReportPrinter;
class PagedLayout;
} // namespace print

namespace ui {

class SheetPreview;
class TableDropDown;
class ExerciseTrial;

class EserciziPage : public QWidget
{
    Q_OBJECT
public:
    // Table files are looked for in the Program folder's "tabelle", the pay slip's rules in its
    // "bustapaga" when "Busta paga" is first chosen; printing goes through the window's printer,
    // so a press while STAMPA's job is in flight is held as STAMPA holds it.
    EserciziPage(const std::filesystem::path& programFolder, print::ReportPrinter& printer,
                 QWidget* parent = nullptr);
    ~EserciziPage() override;

    QLabel* LabelTipo = nullptr;
    QComboBox* ComboBoxTipo = nullptr; // "IRPEF", "Busta paga": tax::SheetKind's order
    QLabel* LabelNumeroEsercizi = nullptr;
    QSpinBox* EditNumeroEsercizi = nullptr;
    QLabel* LabelRedditoDa = nullptr;
    QLineEdit* EditRedditoDa = nullptr;
    QLabel* LabelRedditoFinoA = nullptr;
    QLineEdit* EditRedditoFinoA = nullptr;
    QLabel* LabelPasso = nullptr;
    QLineEdit* EditPasso = nullptr;
    QLabel* LabelTabella = nullptr;
    TableDropDown* ComboBoxTabella = nullptr;
    QLabel* LabelAnno = nullptr;       // in the table's place for pay slips
    QComboBox* ComboBoxAnno = nullptr; // the years of the rules that read whole
    QLabel* LabelVoci = nullptr;
    QComboBox* ComboBoxVoci = nullptr;
    QLabel* LabelMensilitaGiorni = nullptr;       // in the items' place for pay slips
    QComboBox* ComboBoxMensilitaGiorni = nullptr; // tax::PayTerms' order
    QLabel* LabelDomande = nullptr;
    std::vector<QCheckBox*> CheckDomande;      // in tax::irpefQuestions()' order
    std::vector<QCheckBox*> CheckDomandeBusta; // in tax::payslipQuestions()' order, in their place
    QLabel* LabelNumeroScheda = nullptr;
    QSpinBox* EditNumeroScheda = nullptr;
    QPushButton* ButtonNuovaScheda = nullptr;
    QLabel* LabelVersioni = nullptr;
    QSpinBox* EditVersioni = nullptr; // 1 to tax::kMaxVersions
    QPushButton* ButtonStampaScheda = nullptr;
    QPushButton* ButtonStampaSoluzioni = nullptr;
    QPushButton* ButtonSalvaPdf = nullptr;
    QPushButton* ButtonProva = nullptr;
    QLabel* LabelAnteprima = nullptr;
    QComboBox* ComboBoxAnteprima = nullptr; // "Scheda", "Soluzioni"
    QLabel* LabelErrore = nullptr;          // why the choices make no sheet
    QStackedWidget* Pagine = nullptr;       // the preview, or the trial
    SheetPreview* AnteprimaScheda = nullptr;
    ExerciseTrial* Prova = nullptr;

    // The focusable controls of both types in Tab order; those of the type not chosen are hidden,
    // and Tab passes them by.
    QList<QWidget*> tabChain() const;

    // The calculator's table and its items' amounts, as the calculator holds them now.
    void setCalculator(const tax::BracketTable& table, const tax::Detrazioni& detrazioni,
                       const tax::Deduzioni& deduzioni);

    // The sheet as the controls choose it; when they make none, why, in the page's words.
    struct Definition
    {
        std::optional<tax::SheetDefinition> sheet;
        QString error;
    };
    Definition definition() const;
    // The sheet or the key shown, as it prints; empty when the choices make no sheet.
    QString sheetText(bool key) const;

    void ButtonNuovaSchedaClick();
    void ButtonStampaSchedaClick();
    void ButtonStampaSoluzioniClick();
    void ButtonSalvaPdfClick();
    void ButtonProvaClick();

    // How "Salva PDF..." asks where on the desktop: the chosen path, or empty when cancelled; and
    // whether an existing file may be replaced. Tests answer instead. The browser offers the PDF
    // as a download instead, named as the chooser suggests.
    using SavePicker = std::function<std::filesystem::path(QWidget* parent)>;
    using OverwriteQuestion = std::function<bool(QWidget* parent, const QString& path)>;
    void setSavePicker(SavePicker picker) { savePicker_ = std::move(picker); }
    void setOverwriteQuestion(OverwriteQuestion ask) { overwrite_ = std::move(ask); }
    // Today's date as the sheet writes it; tests fix it.
    void setDate(QString date);

private:
    void build();
    void changed();
    tax::SheetKind kind() const;
    // The controls of the type chosen shown, the others hidden; the pay slip's years read the
    // first time they are wanted.
    void showKind();
    void readYears();
    // A drop-down's new entry told to a screen reader, and the choices' error if they now make
    // no sheet.
    void tellChoice(QComboBox* box);
    // The sheets of every version, or their keys, in the order of their numbers.
    print::DialogPrinter::Documents versions(const tax::SheetDefinition& sheet, bool key) const;
    void printSheet(bool key);
    QString pdfName() const;  // "Scheda 12 soluzioni.pdf", "Schede 12-36.pdf"
    QString pdfTitle() const; // the PDF's own title
    // Where the system keeps the PDF of these documents: a file, or the browser's download.
    void savePdf(const QList<const print::PagedLayout*>& documents);

    std::filesystem::path programFolder_;
    print::DialogPrinter printer_;
    tax::BracketTable calculatorTable_ = tax::bracketTable(tax::ModuleState{});
    tax::Detrazioni detrazioni_;
    tax::Deduzioni deduzioni_;
    QString date_;
    SavePicker savePicker_;
    OverwriteQuestion overwrite_;
    std::filesystem::path lastSaved_; // the folder "Salva PDF..." opens in next
    bool yearsRead_ = false;
    std::vector<tax::PayslipRules> years_; // ComboBoxAnno's, in its order
};

} // namespace ui
