#pragma once

// The drop-down wherever a bracket table is chosen: the calculator's table ("Calcolatore
// (config.ini)"), every table file in the Program folder's "tabelle" by its name in year order,
// the files taken from elsewhere, and last the entry that asks for one: on the desktop "Altro
// file...", with the program's own chooser (tabledropdown_desktop.cpp); in the browser "Carica
// file...", with the browser's own file picker, whose file is read in the page and sent nowhere
// (tabledropdown_web.cpp). A file that cannot be read gives config.ini's notice and leaves the
// choice as it was.

#include "tax/brackets.h"
#include "ui/widgets/choosers/pagecombobox.h"

#include <QByteArray>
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

// A table file on disk, or one the browser's file picker handed over: its name and bytes.
struct TableSource
{
    std::filesystem::path file;
    std::optional<QByteArray> bytes;
};
using TableReader = std::function<TableRead(const TableSource& source)>;

// A table file of 1 to 10 brackets, every key given (tax::readTableFile, or tax::readTableText on
// the bytes handed over); its notice ends with `kept`.
TableRead readTableFile(const TableSource& source, const QString& kept);

class TableDropDown : public PageComboBox
{
    Q_OBJECT
public:
    // `noneText`, when given, is a first entry that chooses no table ("Nessun confronto").
    // Every file, listed or chosen, is read through `reader`.
    TableDropDown(const std::filesystem::path& programFolder, const QString& noneText,
                  TableReader reader, QWidget* parent = nullptr);

    static const QString kCalculator; // "Calcolatore (config.ini)"
    static const QString kOther;      // "Altro file...", in the browser "Carica file..."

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

    // A file's bytes the browser's file picker handed over, `name` without a folder: read as a
    // file chosen through the last entry is, and listed by its name before that entry.
    void loadContent(const QString& name, const QByteArray& bytes);

Q_SIGNALS:
    // The user chose another table (an entry, or a file through "Altro file...").
    void tableChosen();

private:
    struct Entry
    {
        QString name;
        std::optional<tax::BracketTable> table; // none: the "none" entry, or a file unread
        std::filesystem::path file;             // empty for the calculator's and the "none" entry
        bool handedOver = false;                // `file` is a name the browser's picker gave
        QString notice;                         // why the file could not be read
        QString whole;
    };

    static void showNotice(const Entry& entry);
    Entry readFile(const TableSource& source) const;
    void listFolder();
    void picked(int index);
    // Asks for a file through the last entry; the platform's own (tabledropdown_*.cpp).
    void chooseOther();
    // A file read from that entry's answer: shown and chosen, or its notice.
    void take(Entry entry);
    void insertEntry(int at, Entry entry);

    std::filesystem::path folder_; // tabelle
    TableReader reader_;
    TablePicker picker_;
    std::vector<Entry> entries_; // one per item, "Altro file..." excepted
    int last_ = 0;               // the entry chosen before "Altro file..."
};

} // namespace ui
