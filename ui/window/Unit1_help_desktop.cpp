// A pick on the page "HELP" on the desktop: whichever entry is picked, the folder itself opens in
// the desktop's file manager. While a screen reader reads the program, a move of the arrows is no
// pick, as each would take the focus out to the file manager: the arrows only move through the
// list, and Enter opens the chosen note inside the page (Esc gives the list back). The mouse picks
// as ever.

#include "ui/widgets/access/accessibility.h"
#include "ui/window/Unit1.h"

bool T_PRINCIPALE::pickOnMove()
{
    return !ui::screenReaderActive();
}

QString T_PRINCIPALE::helpPickHint()
{
    if (pickOnMove())
        return QStringLiteral("Scegliere un file, o spostarsi nell'elenco con le frecce, apre la "
                              "cartella del materiale didattico");
    return QStringLiteral("Le frecce scelgono un file, Invio ne apre la nota nel programma, Esc "
                          "torna all'elenco; un clic apre la cartella del materiale didattico");
}

void T_PRINCIPALE::ListBox1Click(QObject* /*Sender*/)
{
    OpenFolder(teachingFolder());
}

void T_PRINCIPALE::ListBox1Enter(QObject* /*Sender*/)
{
    if (!pickOnMove())
        openNote();
}
