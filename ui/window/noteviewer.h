#pragma once

// The page "HELP"'s reader of one teaching note, where no file manager can open FAQ_DIDATTICHE
// (the browser): it takes the list's place and size on the page, shows the note's name and text
// (tax::noteText), and gives the page back to the list with "Torna all'elenco", Esc, Backspace
// or Alt+Left. The list keeps its entries and its current entry meanwhile.

#include <QWidget>
#include <filesystem>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace ui {

class NoteViewer : public QWidget
{
    Q_OBJECT
public:
    // On `list`'s page, over it; `folder` is the teaching-material folder the list names.
    NoteViewer(QListWidget* list, std::filesystem::path folder);

    QLabel* LabelNota = nullptr;
    QPlainTextEdit* MemoNota = nullptr;
    QPushButton* ButtonElenco = nullptr;

    // Shows the note the list names `entry` (its name as listed), the focus on its text. A folder
    // or note that is gone, a note that cannot be read or is no text gives a Message box, and the
    // list stays.
    void open(const QString& entry);
    // Hides the note and gives the list back its place and the focus.
    void back();

private:
    // The file of the folder whose name the list shows as `entry`; empty when none is.
    std::filesystem::path fileOf(const QString& entry) const;

    QListWidget* list_ = nullptr;
    std::filesystem::path folder_;
};

} // namespace ui
