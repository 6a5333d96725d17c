#pragma once

// The page "CURVA DELLE IMPOSTE": the gross tax and the average and marginal rate from 0 to an
// upper income, for the bracket table in use and a second table chosen to compare (a year's
// table, or an INI file of config.ini's form); a readout of the values under the mouse or the keys;
// the values every table step as a table that Ctrl+C copies as tab-separated text.

#include "tax/engine.h"

#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace curve {
class CurvePlot;
}

namespace ui {

class CurveTableModel;
class TableDropDown;
struct TableRead;
struct TableSource;

class CurvePage : public QWidget
{
    Q_OBJECT
public:
    // The file chooser opens in the Program folder's folder "tabelle".
    explicit CurvePage(const std::filesystem::path& programFolder, QWidget* parent = nullptr);
    ~CurvePage() override;

    QLabel* LabelRedditoMassimo = nullptr;
    QLineEdit* EditRedditoMassimo = nullptr;
    QPushButton* ButtonDisegna = nullptr;
    QLabel* LabelConfronta = nullptr;
    TableDropDown* ComboBoxConfronto = nullptr;
    QPushButton* ButtonTogliConfronto = nullptr;
    QLabel* LabelConfronto = nullptr;
    curve::CurvePlot* ChartCurva = nullptr;
    QLabel* LabelLettura = nullptr;
    QTableView* TabellaCurva = nullptr;
    QPushButton* ButtonCopiaTabella = nullptr;

    // The focusable controls in Tab order.
    QList<QWidget*> tabChain() const;

    // The bracket table in use, and the calculator's income (none when its text is no number).
    void setTable(const tax::BracketTable& table);
    void setMarkedIncome(std::optional<double> income);

    // "Disegna", Enter or leaving the box: the upper income from its text.
    void EditRedditoMassimoExit();
    // A table chosen in "Confronta con:" (a file through "Altro file..."), or none.
    void ComboBoxConfrontoChange();
    void ButtonTogliConfrontoClick();
    // Ctrl+C in the table, or "Copia tabella": the whole table to the clipboard.
    void CopiaTabella();

    // How "Altro file..." asks for a file, starting in `folder`, in a chooser titled `title`
    // (TableChooser::choose); an empty path is a cancel. Tests name the file instead.
    using TablePicker = std::function<std::filesystem::path(
        QWidget* parent, const std::filesystem::path& folder, const QString& title)>;
    void setTablePicker(TablePicker picker);

    // The texts the page writes for the table in the clipboard and for the readout.
    QString tableText() const;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static TableRead readComparedFile(const TableSource& source);
    void build();
    // The table "Confronta con:" holds, drawn (also when its file was read again).
    void showCompared();
    void tablesChanged();
    void fitColumns();
    void sizeRows();
    void placeTable();
    void zoomed();
    void showReadout();

    std::filesystem::path programFolder_;
    CurveTableModel* tableModel_ = nullptr;
    double lastGood_ = 0.0; // the upper income drawn
};

} // namespace ui
