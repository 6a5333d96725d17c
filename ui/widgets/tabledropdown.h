#pragma once

// The drop-down wherever a bracket table is chosen: the calculator's table ("Calcolatore
// (config.ini)"), every table file in the Program folder's "tabelle" by its name in year order,
// the files taken from elsewhere, and "Altro file...", which asks with the program's own chooser.
// A file that cannot be read gives config.ini's notice and leaves the choice as it was.

#include "tax/brackets.h"
#include "ui/widgets/pagecombobox.h"

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace ui {

struct TableChoice
{
    QString name;
    tax::BracketTable table;
};

// What reading a file gave: its table, or the notice saying why not (`whole`: the part of the
// notice kept on one line, the path).
struct TableRead
{
    std::optional<TableChoice> table;
    QString notice;
    QString whole;
};
using TableReader = std::function<TableRead(const std::filesystem::path& file)>;

// A table file of 1 to 10 brackets, every key given (tax::readTableFile); its notice ends with
// `kept`.
TableRead readTableFile(const std::filesystem::path& file, const QString& kept);

class TableDropDown : public PageComboBox
{
    Q_OBJECT
public:
    // `noneText`, when given, is a first entry that chooses no table ("Nessun confronto").
    // Every file, listed or chosen, is read through `reader`.
    TableDropDown(const std::filesystem::path& programFolder, const QString& noneText,
                  TableReader reader, QWidget* parent = nullptr);

    static const QString kCalculator; // "Calcolatore (config.ini)"
    static const QString kOther;      // "Altro file..."

    // The calculator's table as the calculator holds it now.
    void setCalculatorTable(const tax::BracketTable& table);
    // The table chosen; none for the "none" entry.
    std::optional<TableChoice> choice() const;
    // Chooses the entry of that name; false (nothing changed) when there is none.
    bool choose(const QString& name);
    void chooseNone();

    // How "Altro file..." asks for a file, starting in `folder`; an empty path is a cancel.
    using TablePicker =
        std::function<std::filesystem::path(QWidget* parent, const std::filesystem::path& folder)>;
    void setTablePicker(TablePicker picker) { picker_ = std::move(picker); }

Q_SIGNALS:
    // The user chose another table (an entry, or a file through "Altro file...").
    void tableChosen();

private:
    struct Entry
    {
        QString name;
        std::optional<tax::BracketTable> table; // none: the "none" entry, or a file unread
        std::filesystem::path file;             // empty for the calculator's and the "none" entry
        QString notice;                         // why the file could not be read
        QString whole;
    };

    static void showNotice(const Entry& entry);
    Entry readFile(const std::filesystem::path& file) const;
    void listFolder();
    void picked(int index);
    void chooseOther();
    void insertEntry(int at, Entry entry);

    std::filesystem::path folder_; // tabelle
    TableReader reader_;
    TablePicker picker_;
    std::vector<Entry> entries_; // one per item, "Altro file..." excepted
    int last_ = 0;               // the entry chosen before "Altro file..."
};

} // namespace ui
