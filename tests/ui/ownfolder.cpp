// Started from a copy of itself, builds the window on the Program folder of the running
// executable, as the program's entry does, and prints what a pupil would meet there: the boxes
// of start-up, the first bracket limit read, the HELP entries, and what a pick hands the desktop.
// own_folder.sh places the copy in folders with hostile names. Boxes are recorded, none opens.
// Output lines: "box: <text>" and "title: <its title>", "Limite1: <euros>", "entry: <name>",
// "opens: <encoded URL>".

#include "ui/widgets/boxes/messagebox.h"
#include "ui/window/Unit1.h"

#include <QApplication>
#include <QListWidget>
#include <cstdio>

namespace {

void say(const char* what, const QString& text)
{
    std::printf("%s: %s\n", what, text.toUtf8().constData());
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    ui::BoxLog boxes;
    tax::ModuleState state;
    T_PRINCIPALE window(state);
    for (const ui::ShownBox& box : boxes.boxes()) {
        say("box", box.text);
        say("title", box.title);
    }
    std::printf("Limite1: %.0f\n", state.LimitiScaglioni()[0]);
    for (int i = 0; i < window.ListBox1->count(); ++i)
        say("entry", window.ListBox1->item(i)->text());
    window.setFolderOpener([](const QUrl& url) {
        say("opens", QString::fromLatin1(url.toEncoded()));
        return true;
    });
    if (window.ListBox1->count() > 0)
        window.ListBox1Click(window.ListBox1);
    return 0;
}
