// The teaching-material folder FAQ_DIDATTICHE beside the executable: its file names on the page
// "HELP", and a pick of any of them opens the folder itself on the desktop.

#include "ui/Unit1.h"
#include "ui/messagebox.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QListWidget>

QString T_PRINCIPALE::teachingFolder() const
{
    QString folder = programFolder_;
    if (!folder.endsWith(QDir::separator()) && !folder.endsWith(QLatin1Char('/')))
        folder += QDir::separator();
    return folder + QStringLiteral("FAQ_DIDATTICHE") + QDir::separator();
}

void T_PRINCIPALE::VisualizzaFileInListBox()
{
    const QString folder = teachingFolder();
    if (!QFileInfo(folder).isDir()) {
        ui::MessageBox::show(QStringLiteral("La cartella specificata non esiste: ") + folder);
        return;
    }
    ListBox1->clear();
    // The file system's own order; hidden and system files too; links to files count as files.
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (files.hasNext()) {
        files.next();
        ListBox1->addItem(files.fileName());
    }
}

void T_PRINCIPALE::ListBox1Click(QObject* /*Sender*/)
{
    OpenFolder(teachingFolder());
}

void T_PRINCIPALE::OpenFolder(const QString& FolderPath)
{
    if (QFileInfo(FolderPath).isDir())
        folderOpener_(QUrl::fromLocalFile(FolderPath));
    else
        ui::MessageBox::show(QStringLiteral("La cartella non esiste: ") + FolderPath);
}
