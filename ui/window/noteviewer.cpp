#include "ui/window/noteviewer.h"

#include "tax/note.h"
#include "tax/numbers.h"
#include "tax/textfile.h"
#include "tax/visible.h"
#include "ui/platform/programfolder.h"
#include "ui/widgets/access/accessibilityevents.h"
#include "ui/widgets/boxes/guardedconnect.h"
#include "ui/widgets/boxes/messagebox.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/utf8.h"
#include "ui/widgets/zoom/zoom.h"

#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <cmath>
#include <system_error>

namespace ui {

NoteViewer::NoteViewer(QListWidget* list, std::filesystem::path folder)
    : QWidget(list->parentWidget()), list_(list), folder_(std::move(folder))
{
    setObjectName(QStringLiteral("PanelNota"));
    // The list's place as designed, at 100 %: the zoom scales the viewer's as it scales every
    // control's, also when the viewer is built while zoomed.
    const double zoom = zoomOf(list);
    const QRect shown = list->geometry();
    // Dividing by the zoom undoes the scaling: at 1.5 a list shown 600 px wide gives 400. Taking
    // the shown size as it is would have it scaled twice.
    const QRect place(int(std::lround(shown.x() / zoom)), int(std::lround(shown.y() / zoom)),
                      int(std::lround(shown.width() / zoom)),
                      int(std::lround(shown.height() / zoom)));
    setGeometry(place);
    const int width = place.width();

    LabelNota = makeLabel(this, "LabelNota", {0, 0, width, 17}, QString(), {12, true});
    MemoNota = new QPlainTextEdit(this);
    MemoNota->setObjectName(QStringLiteral("MemoNota"));
    // The text leaves 20 px above for the name and 33 below: 25 for the button and 8 of gap.
    MemoNota->setGeometry(0, 20, width, place.height() - 20 - 33);
    MemoNota->setReadOnly(true);
    // A screen reader's caret and the arrows move through the text; Tab moves on.
    MemoNota->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    MemoNota->setTabChangesFocus(true);
    MemoNota->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemoNota->setAccessibleDescription(
        QStringLiteral("Il testo della nota; Esc o Backspace torna all'elenco dei file"));
    ButtonElenco =
        makeButton(this, "ButtonElenco", {0, place.height() - 25, 120, 25},
                   QStringLiteral("Torna all'elenco"), QStringLiteral("Torna all'elenco"));
    ButtonElenco->setAccessibleDescription(
        QStringLiteral("Torna all'elenco dei file del materiale didattico (Esc)"));
    LabelNota->setBuddy(MemoNota);
    setTabOrder(list_, MemoNota);
    setTabOrder(MemoNota, ButtonElenco);

    connectGuarded(ButtonElenco, &QPushButton::clicked, this, [this] { back(); });
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_Backspace),
                                     QKeySequence(Qt::ALT | Qt::Key_Left)}) {
        auto* shortcut = new QShortcut(keys, this);
        // The keys work only while the focus is inside the viewer, so Esc and Backspace keep their
        // usual meaning on the rest of the page.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connectGuarded(shortcut, &QShortcut::activated, this, [this] { back(); });
    }
    // Without an explicit hide, a child made before its page is first shown would appear together
    // with it, over the list.
    hide();
}

std::filesystem::path NoteViewer::fileOf(const QString& entry) const
{
    // The list keeps names only, decoded for showing; the folder is asked again.
    std::error_code ec;
    // The error-code forms do not throw: a folder that can't be read ends the loop, and the result
    // is an empty path.
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end;
         it.increment(ec)) {
        // A separate code, so that one entry whose type can't be found doesn't stop the search.
        std::error_code typeError;
        if (!it->is_directory(typeError) &&
            fromUtf8(tax::visibleName(it->path().filename())) == entry)
            return it->path();
    }
    return {};
}

void NoteViewer::open(const QString& entry)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(folder_, ec)) {
        const QString path = shownPath(folder_);
        MessageBox::show(QStringLiteral("La cartella non esiste: ") + path, path);
        return;
    }
    const std::filesystem::path file = fileOf(entry);
    std::optional<std::string> bytes;
    try {
        if (!file.empty())
            bytes = tax::readTextFile(file);
    } catch (const tax::Error& e) {
        MessageBox::show(fromUtf8(e.what()), shownPath(file));
        return;
    }
    if (!bytes) {
        const QString path = shownPath(folder_ / nativePath(entry));
        MessageBox::show(QStringLiteral("Il file non esiste: ") + path, path);
        return;
    }
    const std::optional<std::string> text = tax::noteText(*bytes);
    if (!text) {
        MessageBox::show(QStringLiteral("\"") + entry +
                             QStringLiteral("\" non è un file di testo: qui si leggono solo le "
                                            "note scritte come testo."),
                         entry);
        return;
    }
    setLabelText(LabelNota, entry);
    {
        // A screen reader hears the note's name and first line as the focus reaches it.
        const Untold caret(MemoNota, QAccessible::TextCaretMoved);
        MemoNota->setPlainText(fromUtf8(*text));
    }
    MemoNota->setAccessibleName(QStringLiteral("Nota ") + entry);
    // The focus goes straight to the note and back to the list: hidden with the focus, either
    // would hand it to the tab bar first, told to readers on the way.
    show();
    raise();
    MemoNota->setFocus(Qt::OtherFocusReason);
    list_->hide();
}

void NoteViewer::back()
{
    list_->show();
    list_->setFocus(Qt::OtherFocusReason);
    hide();
}

} // namespace ui
