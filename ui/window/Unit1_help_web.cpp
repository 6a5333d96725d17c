// A pick on the page "HELP" in the browser, which has no file manager to open the folder in: the
// picked note opens inside the page, over the list (ui::NoteViewer), until Esc or "Torna
// all'elenco" gives the list back. Each arrow press in the list is a pick, as on the desktop: the
// next note opens, and Esc returns to the list on it.

#include "ui/window/Unit1.h"
#include "ui/window/noteviewer.h"

#include <QListWidget>

void T_PRINCIPALE::describeHelpPick()
{
    ListBox1->setAccessibleDescription(
        QStringLiteral("I file della cartella FAQ_DIDATTICHE. Scegliere un file, o spostarsi "
                       "nell'elenco con le frecce, apre la nota nella pagina; Esc torna "
                       "all'elenco"));
}

void T_PRINCIPALE::ListBox1Click(QObject* /*Sender*/)
{
    const QListWidgetItem* item = ListBox1->currentItem();
    if (!item)
        return;
    auto* viewer = HELP->findChild<ui::NoteViewer*>();
    if (!viewer)
        viewer = new ui::NoteViewer(ListBox1, teachingFolder());
    viewer->open(item->text());
}
