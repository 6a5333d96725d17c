#pragma once

// The page "BUSTA PAGA": an employee's gross yearly pay (RAL) to the net, step by step by the
// law of the year chosen, each step with its source (the engine's tax/payslip*); what 100 € more
// of RAL leave; the curve of the net and of the effective marginal rate against the RAL with its
// cliffs, and a second year on the same picture. The years are the rule files of the Program
// folder's "bustapaga" (their brackets from "tabelle"), the regions those of "bustapaga/regioni".
// "Copia" takes the steps and the curve's table every 1.000 €; "Stampa" the steps and the cliffs.

#include "tax/payslip_text.h"
#include "ui/print/printdialog.h"
#include "ui/print/reportprinter.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace ui {

class BustaPagaCurve;

class BustaPagaPage : public QWidget
{
    Q_OBJECT
public:
    explicit BustaPagaPage(const std::filesystem::path& programFolder, QWidget* parent = nullptr);
    ~BustaPagaPage() override;

    QLabel* LabelAnno = nullptr;
    QComboBox* ComboBoxAnno = nullptr;
    QLabel* LabelRAL = nullptr;
    QLineEdit* EditRAL = nullptr;
    QLabel* LabelMensilita = nullptr;
    QComboBox* ComboBoxMensilita = nullptr;
    QLabel* LabelGiorni = nullptr;
    QLineEdit* EditGiorni = nullptr;
    QLabel* LabelRegione = nullptr;
    QComboBox* ComboBoxRegione = nullptr;
    QLabel* LabelComunale = nullptr;
    QLineEdit* EditComunale = nullptr;
    QLabel* LabelSoglia = nullptr;
    QLineEdit* EditSogliaComunale = nullptr;
    QPushButton* ButtonCopiaBusta = nullptr;
    QPushButton* ButtonStampaBusta = nullptr;
    QLabel* LabelErroreBusta = nullptr; // why the slip shows nothing
    QTableWidget* TabellaPassi = nullptr;
    QLabel* LabelMargine = nullptr; // "Di 100 € lordi in più restano ..."
    QLabel* LabelFinoA = nullptr;
    QLineEdit* EditFinoA = nullptr;
    QLabel* LabelConfrontoAnno = nullptr;
    QComboBox* ComboBoxConfrontoAnno = nullptr;
    BustaPagaCurve* ChartBustaPaga = nullptr;
    QPlainTextEdit* TestoGradini = nullptr; // the cliffs, numbered as on the curve

    // The focusable controls in Tab order.
    QList<QWidget*> tabChain() const;

    // Everything computed again from the controls and shown.
    void ricalcola();
    // A year chosen: its regions, then the slip.
    void ComboBoxAnnoChange();
    void ButtonCopiaBustaClick();
    void ButtonStampaBustaClick();

    // The lines of the slip shown, empty while an input is wrong.
    const std::vector<tax::PayslipLine>& lines() const { return lines_; }
    // What "Copia" and "Stampa" take.
    QString testoCopia() const;
    QStringList righeStampa() const;
    print::ReportPrinter& printer() { return printer_; }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Inputs
    {
        tax::PayslipInput input;
        tax::Cents upper = 0;
    };

    void build();
    void connectControls();
    void place();
    void fillRegions();
    void showLines();
    // The inputs as typed, or why not (the text for LabelErroreBusta).
    std::optional<Inputs> read(QString& error) const;
    const tax::PayslipRules* year(const QComboBox* box) const;
    std::optional<tax::RegionRules> region(const tax::PayslipRules& rules);
    QString summary() const;

    std::filesystem::path programFolder_;
    std::vector<tax::PayslipRules> years_;
    std::map<int, std::vector<tax::RegionRules>> regions_; // by year, as last read
    std::optional<tax::RegionRules> regionShown_;
    std::vector<tax::PayslipLine> lines_;
    std::optional<tax::Marginal> marginal_;
    print::ReportPrinter printer_;
    print::DialogPrinter asked_{printer_}; // "Stampa", through the print dialog
};

} // namespace ui
