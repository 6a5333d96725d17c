#pragma once

// The drop-down wherever a bracket table is chosen: the calculator's table ("Calcolatore
// (config.ini)"), every table file in the Program folder's "tabelle" by its name in year order,
// the files taken from elsewhere, and last the entry that asks for one: on the desktop "Altro
// file...", with the program's own chooser (tabledropdown_desktop.cpp); in the browser "Carica
// file...", with the browser's own file picker, whose file is read in the page and sent nowhere
// (tabledropdown_web.cpp). A file that cannot be read gives config.ini's notice and leaves the
// choice as it was.
//
// Tables change while the program runs (a teacher edits or deletes a file during the lesson): a
// file is read again whenever it is chosen, and "tabelle" whenever the list opens. What a read
// finds reaches every drop-down holding that file, so each page uses the table its drop-down
// shows. Entries of one name are told apart by their file's name beside it, "IRPEF 2024 (IRPEF
// 2024 prova.ini)", and so named wherever the choice's name goes (screen, paper, copied text).
//
// The keys that move the choice on a closed drop-down (arrows, Home, End, a letter) and the wheel
// only select "Altro file..." or a file that is not used: Enter, a click in the list or picking it
// there opens the chooser or gives the notice.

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
    QString name; // as the list shows it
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
    ~TableDropDown() override;

    static const QString kCalculator; // "Calcolatore (config.ini)"
    static const QString kOther;      // "Altro file...", in the browser "Carica file..."

    // The calculator's table as the calculator holds it now.
    void setCalculatorTable(const tax::BracketTable& table);
    // The table chosen; none for the "none" entry.
    std::optional<TableChoice> choice() const;
    // Chooses the table of "tabelle" held in the file of that name ("IRPEF 2024.ini"), read again.
    // False (nothing changed) when the folder has no such file; a file that is no table gives its
    // notice and the choice stays.
    bool chooseFile(const std::filesystem::path& fileName);
    void chooseNone();

    // How "Altro file..." asks for a file, starting in `folder`, the chooser titled `title`
    // ("Tabella B: un altro file"); an empty path is a cancel.
    using TablePicker = std::function<std::filesystem::path(
        QWidget* parent, const std::filesystem::path& folder, const QString& title)>;
    void setTablePicker(TablePicker picker) { picker_ = std::move(picker); }

    // A file's bytes the browser's file picker handed over, `name` without a folder: read as a
    // file chosen through the last entry is, and listed by its name before that entry.
    void loadContent(const QString& name, const QByteArray& bytes);

    // The list, "tabelle" read again first.
    void showPopup() override;

Q_SIGNALS:
    // The user chose another table (an entry, or a file through "Altro file...").
    void tableChosen();
    // The table chosen was read again and is not what it was (its file changed, here or through
    // another drop-down), or its name in the list changed: the page shows it again, telling
    // nothing, as nobody chose anything.
    void tableReread();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Entry
    {
        QString name;                           // the table's, or the file's for a file unread
        std::optional<tax::BracketTable> table; // none: the "none" entry, or a file unread
        std::filesystem::path file;             // empty for the calculator's and the "none" entry
        bool handedOver = false;                // `file` is a name the browser's picker gave
        bool listed = false;                    // a file of "tabelle"
        QString notice;                         // why the file is not used now
        QString whole;
        QString shown; // in the list: the name, told apart from another of that name
    };

    static void showNotice(const Entry& entry);
    static bool sameFile(const Entry& entry, const Entry& other);
    Entry readFile(const TableSource& source, bool listed) const;
    // What `fresh`, a new read of the entry's file, makes of it; true when the table or the name
    // in use changed. The entry in use keeps its table when the file has become unusable, and
    // gives the notice when chosen again.
    static bool refresh(Entry& entry, const Entry& fresh, bool inUse);
    // Reads the entry's file again, here and in every drop-down holding it.
    void reread(std::size_t index);
    // Another drop-down read `fresh`: the entries of its file take it.
    void fileRead(const Entry& fresh);
    // Hands a file read here to every other drop-down.
    void tellOthers(const Entry& fresh);
    // "tabelle" read again: its files in year order, one gone kept only while in use.
    void listFolder();
    void nameEntries();
    std::size_t fixedEntries() const { return hasNone_ ? 2 : 1; }
    int otherIndex() const { return count() - 1; }
    void picked(int index);
    // Asks for a file through the last entry; the platform's own (tabledropdown_*.cpp).
    void chooseOther();
    // A file read from that entry's answer: shown and chosen, or its notice.
    void take(Entry entry);

    std::filesystem::path folder_; // tabelle
    TableReader reader_;
    TablePicker picker_;
    bool hasNone_ = false;
    std::vector<Entry> entries_; // one per item, "Altro file..." excepted
    int last_ = 0;               // the entry in use; the one shown may be another, still pending
    bool moving_ = false;        // a key or the wheel is moving the closed drop-down's choice
};

} // namespace ui
