// The teaching-material folder FAQ_DIDATTICHE beside the executable: its file names on the page
// "HELP", the desktop's opening of the folder itself, and a note read inside the page. What a
// pick does is the platform's own: Unit1_help_desktop.cpp opens the folder (with a screen reader,
// Enter opens the note), Unit1_help_web.cpp the note inside the page. Names are taken and opened
// in the system's own form; only the texts shown are decoded.

#include "tax/visible.h"
#include "ui/widgets/access/accessibility.h"
#include "ui/widgets/boxes/messagebox.h"
#include "ui/widgets/utf8.h"
#include "ui/window/Unit1.h"
#include "ui/window/noteviewer.h"

#include <QListWidget>
#include <system_error>

std::filesystem::path T_PRINCIPALE::teachingFolder() const
{
    return programFolder_ / "FAQ_DIDATTICHE" / "";
}

void T_PRINCIPALE::VisualizzaFileInListBox()
{
    const std::filesystem::path folder = teachingFolder();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        const QString path = ui::shownPath(folder);
        ui::MessageBox::show(QStringLiteral("La cartella specificata non esiste: ") + path, path);
        return;
    }
    ListBox1->clear();
    // The file system's own order; hidden and system files too; links to files count as files.
    // A folder that cannot be read, or stops being readable, lists what it gave, and says why.
    for (std::filesystem::directory_iterator entry(folder, ec), end; !ec && entry != end;
         entry.increment(ec)) {
        std::error_code typeError;
        if (!entry->is_directory(typeError))
            ListBox1->addItem(ui::fromUtf8(tax::visibleName(entry->path().filename())));
    }
    if (ec) {
        const QString path = ui::shownPath(folder);
        ui::MessageBox::show(QStringLiteral("Impossibile leggere la cartella: ") + path +
                                 QStringLiteral(" (") + QString::fromLocal8Bit(ec.message()) +
                                 QStringLiteral(")."),
                             path);
    }
}

void T_PRINCIPALE::OpenFolder(const std::filesystem::path& FolderPath)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(FolderPath, ec)) {
        const QString path = ui::shownPath(FolderPath);
        ui::MessageBox::show(QStringLiteral("La cartella non esiste: ") + path, path);
        return;
    }
    // Every pick opens the same folder, and each arrow press is a pick: within a second of an
    // open of this folder the desktop is still bringing it up, so nothing new is started.
    const QUrl folder = ui::fileUrl(FolderPath);
    const auto now = clock_();
    if (lastOpened_ && lastOpened_->folder == folder &&
        now - lastOpened_->at < std::chrono::seconds(1))
        return;
    lastOpened_ = Opened{folder, now};
    if (!folderOpener_(folder)) {
        const QString path = ui::shownPath(FolderPath);
        ui::MessageBox::show(QStringLiteral("Impossibile aprire la cartella: ") + path +
                                 QStringLiteral(" (nessun programma del sistema apre le "
                                                "cartelle)."),
                             path);
    }
}

void T_PRINCIPALE::describeHelpPick(QListWidget& list)
{
    // Where the list stands is told to a screen reader only: without one nothing reads the
    // entries back.
    QString where;
    if (ui::screenReaderActive()) {
        const int count = list.count();
        where = count == 1 ? QStringLiteral("Elenco con 1 voce. ")
                           : QStringLiteral("Elenco con %1 voci. ").arg(count);
        if (const QListWidgetItem* item = list.currentItem())
            where = QStringLiteral("Elenco con %1 voc%2, %3 di %1: %4. ")
                        .arg(QString::number(count),
                             count == 1 ? QStringLiteral("e") : QStringLiteral("i"),
                             QString::number(list.currentRow() + 1), item->text());
    }
    list.setAccessibleDescription(where + QStringLiteral("I file della cartella FAQ_DIDATTICHE. ") +
                                  helpPickHint());
}

void T_PRINCIPALE::openNote()
{
    const QListWidgetItem* item = ListBox1->currentItem();
    if (!item)
        return;
    auto* viewer = HELP->findChild<ui::NoteViewer*>();
    if (!viewer)
        viewer = new ui::NoteViewer(ListBox1, teachingFolder());
    viewer->open(item->text());
}
