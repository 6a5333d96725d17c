#pragma once

// The page "PASSO PASSO": two taxpayers side by side, A and B, each with a bracket table, an
// income and the calculator's items; under them the tax step by step (the engine's tax/steps),
// the taxable income as a bar of slices, and between the columns B − A for every line. "Esempi"
// fills both columns with a classic case; "Copia" and "Stampa" take both columns.

#include "tax/engine.h"
#include "tax/steps.h"
#include "ui/print/printdialog.h"
#include "ui/print/reportprinter.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {

class SliceBar;
class StepTableModel;
class TableDropDown;

// One column's controls; object names end with the column's letter (EditRedditoA).
struct PassoColumn
{
    QLabel* LabelColonna = nullptr;
    QLabel* LabelTabella = nullptr;
    TableDropDown* ComboBoxTabella = nullptr;
    QLabel* LabelReddito = nullptr;
    QLineEdit* EditReddito = nullptr;
    QLabel* LabelErrore = nullptr; // why the column has no figures
    // In the order of tax::Detrazioni and tax::Deduzioni.
    std::array<QCheckBox*, 7> CheckDetrazioni{};
    std::array<QLineEdit*, 7> EditDetrazioni{};
    std::array<QCheckBox*, 2> CheckDeduzioni{};
    std::array<QLineEdit*, 2> EditDeduzioni{};
    SliceBar* ChartFette = nullptr;
    std::vector<QLabel*> LabelPassi; // one per step line, LabelPassoA1...

    std::optional<tax::Steps> steps; // none when the income is no number or the engine refused
    QString tableName;
};

class PassoPassoPage : public QWidget
{
    Q_OBJECT
public:
    explicit PassoPassoPage(const std::filesystem::path& programFolder, QWidget* parent = nullptr);
    ~PassoPassoPage() override;

    QLabel* LabelEsempi = nullptr;
    QComboBox* ComboBoxEsempi = nullptr;
    QPushButton* ButtonCopia = nullptr;
    QPushButton* ButtonStampa = nullptr;
    QLabel* LabelDifferenzaTitolo = nullptr;
    std::vector<QLabel*> LabelDifferenze; // B − A of each step line, LabelDifferenza1...
    // The step lines as a table under their labels, a stop of the keyboard: a row a line, the
    // columns A, B − A and B (steptable.h).
    QTableView* TabellaPassi = nullptr;
    PassoColumn A;
    PassoColumn B;

    // The focusable controls in Tab order: the examples, column A, column B, the step lines'
    // table, the buttons.
    QList<QWidget*> tabChain() const;

    // The calculator's table as it is now (config.ini's).
    void setCalculatorTable(const tax::BracketTable& table);

    // Both columns computed again from their controls and shown.
    void ricalcola();
    // "Esempi": the example at `index` (1 for the first) fills both columns.
    void ComboBoxEsempiChange(int index);
    void ButtonCopiaClick();
    void ButtonStampaClick();

    // Both columns as tab-separated text (what "Copia" puts in the clipboard), and as the rows
    // "Stampa" prints.
    QString testoColonne() const;
    QStringList righeStampa() const;

    // How the "Altro file..." entries ask for a file, in a chooser titled `title`; tests name the
    // file instead.
    using TablePicker = std::function<std::filesystem::path(
        QWidget* parent, const std::filesystem::path& folder, const QString& title)>;
    void setTablePicker(const TablePicker& picker);
    print::ReportPrinter& printer() { return printer_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void build();
    void buildColumn(PassoColumn& column, const QString& letter, int left);
    void connectColumn(PassoColumn& column);
    void compute(PassoColumn& column);
    void showLines();
    void buildStepTable();
    // The table under the lines from `top`, its rows as high as `rows`, in pixels as zoomed.
    void placeStepTable(int top, const QList<int>& rows);
    void fill(PassoColumn& column, const tax::ExampleColumn& example);
    tax::Taxpayer taxpayer(const PassoColumn& column) const;
    // A column's figures, or why it has none, and B − A of the net tax (empty unless both
    // columns have figures), as a screen reader is told them.
    QString summary(const PassoColumn& column) const;
    QString difference() const;
    // Both columns' figures and B − A, as told on entering the page.
    QString figures() const;
    void tell(const PassoColumn& column, bool afterPause);
    // Tells `text`, about the figures as they stand now (toldFigures_).
    void announceFigures(const QString& text, bool afterPause = false);
    QLabel* stepLabel(QWidget* parent, const QString& name);

    std::filesystem::path programFolder_;
    tax::BracketTable calculatorTable_ = tax::bracketTable(tax::ModuleState{});
    // The items' amounts as the page opens, which an example that leaves an item unticked puts
    // back (the same in both columns).
    std::array<QString, 7> startDetrazioni_;
    std::array<QString, 2> startDeduzioni_;
    std::vector<tax::StepLine> lines_;
    StepTableModel* stepsModel_ = nullptr;
    // The figures a screen reader was told last on this page; a show tells them again only when
    // they changed since.
    QString toldFigures_;
    print::ReportPrinter printer_;
    print::DialogPrinter asked_{printer_}; // "Stampa", through the print dialog
    bool restackPending_ = false;
};

} // namespace ui
