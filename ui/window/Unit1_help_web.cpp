// A pick on the page "HELP" in the browser, which has no file manager to open the folder in: the
// picked note opens inside the page, over the list (ui::NoteViewer), until Esc or "Torna
// all'elenco" gives the list back. Each arrow press in the list is a pick, as on the desktop: the
// next note opens, and Esc returns to the list on it; Enter there opens its note again.

#include "ui/window/Unit1.h"

bool T_PRINCIPALE::pickOnMove()
{
    return true;
}

QString T_PRINCIPALE::helpPickHint()
{
    return QStringLiteral("Scegliere un file, o spostarsi nell'elenco con le frecce, apre la nota "
                          "nella pagina; Esc torna all'elenco");
}

void T_PRINCIPALE::ListBox1Click(QObject* /*Sender*/)
{
    openNote();
}

void T_PRINCIPALE::ListBox1Enter(QObject* /*Sender*/)
{
    openNote();
}
