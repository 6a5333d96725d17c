// A pick on the page "HELP" on the desktop: whichever entry is picked, the folder itself opens in
// the desktop's file manager.

#include "ui/window/Unit1.h"

#include <QListWidget>

void T_PRINCIPALE::describeHelpPick()
{
    ListBox1->setAccessibleDescription(
        QStringLiteral("I file della cartella FAQ_DIDATTICHE. Scegliere un file, o spostarsi "
                       "nell'elenco con le frecce, apre la cartella del materiale didattico"));
}

void T_PRINCIPALE::ListBox1Click(QObject* /*Sender*/)
{
    OpenFolder(teachingFolder());
}
