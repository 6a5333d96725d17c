#include "ui/widgets/choosers/tablechooser.h"

#include "tax/visible.h"
#include "ui/platform/programfolder.h"
#include "ui/widgets/boxes/guardedconnect.h"
#include "ui/widgets/boxes/messagebox.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/focusring.h"
#include "ui/widgets/utf8.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <system_error>

namespace ui {

namespace {

using Path = std::filesystem::path;

// A folder's path without the separator at its end and without "." or ".." steps; "." for the
// current directory.
Path folderOf(const Path& path)
{
    Path folder = path.lexically_normal();
    if (folder.has_relative_path() && folder.filename().empty())
        folder = folder.parent_path();
    return folder.empty() ? Path(".") : folder;
}

// ".ini" or ".pdf", in any letter case.
bool hasExtension(const Path& name, const char (&wanted)[5])
{
    const Path extension = name.extension();
    const auto& units = extension.native();
    if (units.size() != 4)
        return false;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto c = units[i];
        const auto lower = c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
        if (lower != wanted[i])
            return false;
    }
    return true;
}

QString shown(const Path& name)
{
    return fromUtf8(tax::visibleName(name));
}

} // namespace

TableChooser::TableChooser(const Path& folder, const QString& title, QWidget* parent,
                           Purpose purpose, const Path& suggested)
    : QDialog(parent), purpose_(purpose)
{
    build();
    setWindowTitle(title);
    Path start = folderOf(folder);
    std::error_code ec;
    while (!std::filesystem::is_directory(start, ec) && start.has_relative_path()) {
        const Path above = folderOf(start.parent_path());
        if (above == start)
            break;
        start = above;
    }
    list(start);
    if (purpose_ == Purpose::SavePdf) {
        setBoxText(EditPercorso, shownPath(start / suggested));
        typed_ = true; // "Salva" takes the name in the box
        EditPercorso->setFocus();
        const qsizetype name = shownPath(start / suggested).size() - shown(suggested).size();
        EditPercorso->setSelection(int(name), int(shown(suggested.stem()).size()));
    } else {
        ListBoxFile->setFocus();
    }
}

namespace {

// On the heap: closing the window under the box deletes the box with it.
Path chosenBy(QPointer<TableChooser> chooser)
{
    const bool taken = chooser->exec() == QDialog::Accepted;
    if (!chooser)
        return {};
    const Path file = taken ? chooser->chosen() : Path();
    delete chooser;
    return file;
}

} // namespace

Path TableChooser::choose(QWidget* parent, const Path& folder, const QString& title)
{
    return chosenBy(new TableChooser(folder, title, parent));
}

Path TableChooser::chooseSaving(QWidget* parent, const Path& folder, const Path& suggested)
{
    return chosenBy(new TableChooser(folder, QStringLiteral("Salva PDF..."), parent,
                                     Purpose::SavePdf, suggested));
}

void TableChooser::build()
{
    setObjectName(QStringLiteral("TableChooser"));
    const bool saving = purpose_ == Purpose::SavePdf;
    setFont(windowFont(12));
    resize(560, 400); // pixels at 96 dpi

    LabelPercorso = makeLabel(this, "LabelPercorso", {}, QStringLiteral("Percorso:"));
    LabelPercorso->setAlignment(Qt::AlignLeft | Qt::AlignVCenter); // level with the box's text
    EditPercorso = makeEdit(this, "EditPercorso", {}, QString(), QStringLiteral("Percorso"));
    EditPercorso->setAccessibleDescription(
        QStringLiteral("La cartella mostrata; vi si può scrivere o incollare il percorso "
                       "completo di una cartella o di un file, e Invio lo apre"));
    EditPercorso->setMinimumHeight(23);
    LabelPercorso->setBuddy(EditPercorso);
    ButtonSu = makeButton(this, "ButtonSu", {}, QStringLiteral("Livello superiore"),
                          QStringLiteral("Livello superiore"));
    ButtonSu->setAccessibleDescription(
        QStringLiteral("Va alla cartella che contiene questa (Alt+Freccia su)"));

    const QString listed = saving ? QStringLiteral("Cartelle e documenti (file .pdf)")
                                  : QStringLiteral("Cartelle e tabelle (file .ini)");
    LabelElenco = makeLabel(this, "LabelElenco", {}, listed + QLatin1Char(':'));
    ListBoxFile = new QListWidget(this);
    ListBoxFile->setObjectName(QStringLiteral("ListBoxFile"));
    ListBoxFile->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBoxFile->setIconSize({16, 16});
    ListBoxFile->setAccessibleName(listed);
    ListBoxFile->setAccessibleDescription(
        saving ? QStringLiteral("Invio o doppio clic sceglie il file da sostituire o apre la "
                                "cartella scelta; Backspace torna alla cartella superiore")
               : QStringLiteral("Invio o doppio clic apre la tabella o la cartella scelta; "
                                "Backspace torna alla cartella superiore"));
    LabelElenco->setBuddy(ListBoxFile);
    ListBoxFile->installEventFilter(this);

    LabelStato = makeLabel(this, "LabelStato", {}, QString());
    const QString accept = saving ? QStringLiteral("Salva") : QStringLiteral("Apri");
    ButtonApri = makeButton(this, "ButtonApri", {}, accept, accept);
    ButtonApri->setAccessibleDescription(
        saving ? QStringLiteral("Salva nel file scritto nel percorso, o apre la cartella scelta")
               : QStringLiteral("Carica la tabella scelta, o apre la cartella scelta"));
    ButtonApri->setDefault(true); // Enter in the list or the path box
    ButtonAnnulla =
        makeButton(this, "ButtonAnnulla", {}, QStringLiteral("Annulla"), QStringLiteral("Annulla"));
    ButtonAnnulla->setAccessibleDescription(QStringLiteral("Chiude senza caricare nulla (Esc)"));
    for (QPushButton* button : {ButtonSu, ButtonApri, ButtonAnnulla})
        button->setMinimumSize(75, 25);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(LabelPercorso);
    pathRow->addWidget(EditPercorso, 1);
    pathRow->addWidget(ButtonSu);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(LabelStato, 1);
    buttonRow->addWidget(ButtonApri);
    buttonRow->addWidget(ButtonAnnulla);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(8, 8, 8, 8);
    rows->setSpacing(6);
    rows->addLayout(pathRow);
    rows->addWidget(LabelElenco);
    rows->addWidget(ListBoxFile, 1);
    rows->addLayout(buttonRow);

    setTabOrder(EditPercorso, ButtonSu);
    setTabOrder(ButtonSu, ListBoxFile);
    setTabOrder(ListBoxFile, ButtonApri);
    setTabOrder(ButtonApri, ButtonAnnulla);
    new FocusRing(this);

    connect(EditPercorso, &QLineEdit::textEdited, this, [this] { typed_ = true; });
    connectGuarded(ListBoxFile, &QListWidget::currentRowChanged, this, [this] {
        if (typed_)
            showFolder(); // the list's entry is what Enter opens now
    });
    connectGuarded(ListBoxFile, &QListWidget::itemDoubleClicked, this,
                   [this](QListWidgetItem* item) {
                       const int row = ListBoxFile->row(item);
                       if (row >= 0)
                           openEntry(entries_[std::size_t(row)]);
                   });
    connectGuarded(ButtonApri, &QPushButton::clicked, this, [this] { ButtonApriClick(); });
    connectGuarded(ButtonSu, &QPushButton::clicked, this, [this] { ButtonSuClick(); });
    connect(ButtonAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    // The keys leave the focus where it is; the button's own shortcut would move it there.
    auto* altUp = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Up), this);
    auto* backspace = new QShortcut(QKeySequence(Qt::Key_Backspace), ListBoxFile);
    backspace->setContext(Qt::WidgetShortcut);
    for (QShortcut* up : {altUp, backspace})
        connectGuarded(up, &QShortcut::activated, this, [this] { ButtonSuClick(); });
}

void TableChooser::list(const Path& folder, const Path& current)
{
    struct Found
    {
        Entry entry;
        QString name;
    };
    std::vector<Found> found;
    std::error_code ec;
    std::filesystem::directory_iterator entry(folder, ec);
    const bool readable = !ec;
    // A folder that stops being readable lists what it gave. Names starting with a point are
    // hidden, as in the desktop's own dialogs; a typed path still reaches them.
    for (std::filesystem::directory_iterator end; !ec && entry != end; entry.increment(ec)) {
        const Path name = entry->path().filename();
        if (name.empty() || name.native().front() == Path::value_type('.'))
            continue;
        std::error_code typeError;
        const bool isFolder = entry->is_directory(typeError);
        if (isFolder || hasExtension(name, purpose_ == Purpose::SavePdf ? ".pdf" : ".ini"))
            found.push_back({{entry->path(), isFolder}, shown(name)});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.entry.folder != b.entry.folder)
            return a.entry.folder;
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });

    folder_ = folder;
    entries_.clear();
    ListBoxFile->clear();
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    int currentRow = -1;
    int files = 0;
    for (const Found& f : found) {
        const bool wanted = !current.empty() && f.entry.path.filename() == current;
        if (wanted || (currentRow < 0 && current.empty() && !f.entry.folder))
            currentRow = int(entries_.size());
        files += f.entry.folder ? 0 : 1;
        ListBoxFile->addItem(
            new QListWidgetItem(f.entry.folder ? folderIcon : fileIcon,
                                f.entry.folder ? f.name + QDir::separator() : f.name));
        entries_.push_back(f.entry);
    }
    if (currentRow < 0 && !entries_.empty())
        currentRow = 0;
    ListBoxFile->setCurrentRow(currentRow);
    setLabelText(LabelStato, !readable ? QStringLiteral("Questa cartella non si può leggere.")
                             : files == 0 && purpose_ == Purpose::SavePdf ? QString()
                             : files == 0 ? QStringLiteral("Nessun file .ini in questa cartella.")
                                          : QString());
    ButtonSu->setEnabled(folder_.has_relative_path());
    showFolder();
}

void TableChooser::showFolder()
{
    setBoxText(EditPercorso, shownPath(folder_));
    typed_ = false;
}

void TableChooser::openEntry(const Entry& entry)
{
    if (entry.folder) {
        list(folderOf(entry.path));
        return;
    }
    chosen_ = entry.path;
    accept();
}

void TableChooser::ButtonApriClick()
{
    if (typed_) {
        openTyped(EditPercorso->text());
        return;
    }
    const int row = ListBoxFile->currentRow();
    if (row >= 0)
        openEntry(entries_[std::size_t(row)]);
}

void TableChooser::openTyped(const QString& text)
{
    // As typed, or pasted with the quotes Windows puts round a copied path.
    QString typed = text.trimmed();
    if (typed.size() >= 2 && typed.startsWith(QLatin1Char('"')) && typed.endsWith(QLatin1Char('"')))
        typed = typed.mid(1, typed.size() - 2);
    if (typed.isEmpty())
        return;
    Path path = nativePath(typed);
    if (path.is_relative())
        path = folder_ / path;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        list(folderOf(path));
        return;
    }
    const Path file = path.lexically_normal();
    if (file.filename().empty()) { // a folder's path, by its separator at the end
        const QString where = shownPath(file);
        MessageBox::show(QStringLiteral("La cartella non esiste: ") + where, where);
        return;
    }
    // A file that is missing or unreadable gets the page's notice, as one picked from the list.
    chosen_ = file;
    if (purpose_ == Purpose::SavePdf && !hasExtension(file.filename(), ".pdf"))
        chosen_ += ".pdf";
    accept();
}

void TableChooser::ButtonSuClick()
{
    if (!folder_.has_relative_path())
        return; // a root: nothing above
    list(folderOf(folder_ / ".."), folderOf(folder_).filename());
}

bool TableChooser::eventFilter(QObject* watched, QEvent* event)
{
    // Back in the list, Enter opens its entry again, not the text left in the path box.
    if (watched == ListBoxFile && event->type() == QEvent::FocusIn && typed_)
        showFolder();
    return QDialog::eventFilter(watched, event);
}

} // namespace ui
