#pragma once

// The file chooser of a table drop-down's "Altro file..." and of "Salva PDF...": a modal box of the
// program's own that lists the folders and the table files (.ini) or PDFs of a folder, moves up
// and into folders, and takes a typed or pasted path. It writes nothing and keeps nothing from one
// opening to the next; Qt's file dialog saves its last folder and history when it closes. Names
// are kept in the system's own form; only the texts shown are decoded, as in the list of "HELP".

#include <QDialog>
#include <filesystem>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ui {

class TableChooser : public QDialog
{
    Q_OBJECT
public:
    enum class Purpose
    {
        OpenTable, // .ini files, "Apri"
        SavePdf    // .pdf files, "Salva"; a typed name is taken as new, ".pdf" added
    };

    // Opens in `folder`, or in the nearest folder above it that exists, titled `title`; to save,
    // with `suggested` (a file name) in the path box.
    TableChooser(const std::filesystem::path& folder, const QString& title,
                 QWidget* parent = nullptr, Purpose purpose = Purpose::OpenTable,
                 const std::filesystem::path& suggested = {});

    // Modal: the file chosen, or an empty path when cancelled. A table, titled by what it is
    // chosen for ("Tabella B: un altro file"); a PDF to save, titled "Salva PDF...".
    static std::filesystem::path choose(QWidget* parent, const std::filesystem::path& folder,
                                        const QString& title);
    static std::filesystem::path chooseSaving(QWidget* parent, const std::filesystem::path& folder,
                                              const std::filesystem::path& suggested);

    QLabel* LabelPercorso = nullptr;
    QLineEdit* EditPercorso = nullptr;
    QPushButton* ButtonSu = nullptr;
    QLabel* LabelElenco = nullptr;
    QListWidget* ListBoxFile = nullptr;
    QLabel* LabelStato = nullptr;
    QPushButton* ButtonApri = nullptr;
    QPushButton* ButtonAnnulla = nullptr;

    // The folder listed, and the file "Apri" took (empty until then).
    const std::filesystem::path& folder() const { return folder_; }
    const std::filesystem::path& chosen() const { return chosen_; }

    // "Apri", or Enter outside the buttons: the path typed in the box if it was edited, else the
    // list's current entry; a folder is listed, a file is taken.
    void ButtonApriClick();
    // "Livello superiore", Alt+Up, or Backspace in the list: the folder above, the one left
    // current.
    void ButtonSuClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry
    {
        std::filesystem::path path;
        bool folder = false;
    };

    void build();
    // Lists `folder`'s folders, then its .ini files; `current` (a name in it) becomes current.
    void list(const std::filesystem::path& folder, const std::filesystem::path& current = {});
    void openEntry(const Entry& entry);
    void openTyped(const QString& text);
    void showFolder();

    Purpose purpose_ = Purpose::OpenTable;
    std::filesystem::path folder_;
    std::filesystem::path chosen_;
    std::vector<Entry> entries_; // one per row of the list
    bool typed_ = false;         // the path box edited since it last showed the folder
};

} // namespace ui
