#include "ui/widgets/choosers/tabledropdown.h"

#include "tax/engine.h"
#include "tax/tablefile.h"
#include "tax/visible.h"
#include "ui/platform/localesettings.h"
#include "ui/platform/programfolder.h"
#include "ui/widgets/boxes/guardedconnect.h"
#include "ui/widgets/boxes/messagebox.h"
#include "ui/widgets/choosers/tablechooser.h"
#include "ui/widgets/utf8.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <algorithm>
#include <map>
#include <system_error>

namespace ui {

namespace {

// Every drop-down alive, so that a file read by one is what all of them use.
std::vector<TableDropDown*>& dropDowns()
{
    static std::vector<TableDropDown*> all;
    return all;
}

} // namespace

const QString TableDropDown::kCalculator = QStringLiteral("Calcolatore (config.ini)");

TableRead readTableFile(const TableSource& source, const QString& kept)
{
    const tax::TableFileResult result =
        source.bytes ? tax::readTableText(std::string_view(source.bytes->constData(),
                                                           std::size_t(source.bytes->size())),
                                          source.file, localeSettings())
                     : tax::readTableFile(source.file, localeSettings());
    if (!result.table) {
        const QString shown =
            source.bytes ? fromUtf8(tax::visibleName(source.file)) : shownPath(source.file);
        return {std::nullopt, fromUtf8(result.notice) + QLatin1Char(' ') + kept, shown};
    }
    return {TableChoice{fromUtf8(result.table->name), result.table->table}, {}, {}};
}

TableDropDown::TableDropDown(const std::filesystem::path& programFolder, const QString& noneText,
                             TableReader reader, QWidget* parent)
    : PageComboBox(parent), folder_(programFolder / "tabelle"), reader_(std::move(reader)),
      picker_(&TableChooser::choose), hasNone_(!noneText.isEmpty())
{
    if (hasNone_)
        entries_.push_back({noneText, std::nullopt, {}, false, false, {}, {}, noneText});
    entries_.push_back({kCalculator,
                        tax::bracketTable(tax::ModuleState{}),
                        {},
                        false,
                        false,
                        {},
                        {},
                        kCalculator});
    dropDowns().push_back(this);
    listFolder();
    setCurrentIndex(0);
    setMaxVisibleItems(16);
    connectGuarded(this, &QComboBox::activated, this, [this](int index) { picked(index); });
}

TableDropDown::~TableDropDown()
{
    std::erase(dropDowns(), this);
}

TableDropDown::Entry TableDropDown::readFile(const TableSource& source, bool listed) const
{
    TableRead read = reader_(source);
    const bool handedOver = source.bytes.has_value();
    if (read.table)
        return {read.table->name,
                std::move(read.table->table),
                source.file,
                handedOver,
                listed,
                {},
                {},
                {}};
    // Listed by its file's name, the notice shown when it is chosen.
    return {fromUtf8(tax::visibleName(source.file.stem())),
            std::nullopt,
            source.file,
            handedOver,
            listed,
            read.notice,
            read.whole,
            {}};
}

void TableDropDown::showNotice(const Entry& entry)
{
    MessageBox::show(entry.notice, entry.whole);
}

bool TableDropDown::sameFile(const Entry& entry, const Entry& other)
{
    return !entry.file.empty() && entry.handedOver == other.handedOver &&
           entry.file.lexically_normal() == other.file.lexically_normal();
}

bool TableDropDown::refresh(Entry& entry, const Entry& fresh, bool inUse)
{
    if (fresh.table) {
        const bool changed = entry.table != fresh.table || entry.name != fresh.name;
        entry.name = fresh.name;
        entry.table = fresh.table;
        entry.notice.clear();
        entry.whole.clear();
        return changed;
    }
    entry.notice = fresh.notice;
    entry.whole = fresh.whole;
    if (!(inUse && entry.table)) {
        entry.name = fresh.name;
        entry.table.reset();
    }
    return false;
}

void TableDropDown::reread(std::size_t index)
{
    Entry& entry = entries_[index];
    if (entry.file.empty() || entry.handedOver)
        return; // the browser's bytes are read once, when handed over
    const Entry fresh = readFile({entry.file, std::nullopt}, entry.listed);
    refresh(entry, fresh, int(index) == last_);
    const QString shown = entries_[std::size_t(last_)].shown;
    nameEntries();
    // The entry read is the caller's to show; the one in use may have been renamed beside it.
    if (int(index) != last_ && shown != entries_[std::size_t(last_)].shown)
        Q_EMIT tableReread();
    tellOthers(fresh);
}

void TableDropDown::tellOthers(const Entry& fresh)
{
    if (fresh.handedOver)
        return;
    const std::vector<TableDropDown*> all = dropDowns(); // a page may build or drop one meanwhile
    for (TableDropDown* other : all)
        if (other != this &&
            std::find(dropDowns().begin(), dropDowns().end(), other) != dropDowns().end())
            other->fileRead(fresh);
}

void TableDropDown::fileRead(const Entry& fresh)
{
    const Entry before = entries_[std::size_t(last_)];
    bool changed = false;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const bool inUse = int(i) == last_;
        if (sameFile(entries_[i], fresh) && refresh(entries_[i], fresh, inUse) && inUse)
            changed = true;
    }
    nameEntries();
    if (changed || entries_[std::size_t(last_)].shown != before.shown)
        Q_EMIT tableReread();
}

void TableDropDown::listFolder()
{
    const Entry inUse = entries_[std::size_t(last_)];
    std::vector<Entry> listed;
    std::vector<Entry> fresh; // what this read found, for the other drop-downs
    bool changed = false;
    for (const std::filesystem::path& file : tax::listTableFiles(folder_)) {
        std::error_code error;
        if (std::filesystem::is_directory(file, error))
            continue;
        Entry read = readFile({file, std::nullopt}, true);
        fresh.push_back(read);
        const auto old = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
            return e.listed && sameFile(e, read);
        });
        if (old == entries_.end()) {
            listed.push_back(std::move(read));
            continue;
        }
        Entry kept = *old;
        const bool isInUse = sameFile(kept, inUse);
        if (refresh(kept, read, isInUse) && isInUse)
            changed = true;
        listed.push_back(std::move(kept));
    }
    // A file gone from the folder leaves the list, unless it is the one in use: that keeps its
    // table until another is chosen, and the reader's notice if chosen again.
    if (inUse.listed && std::none_of(listed.begin(), listed.end(),
                                     [&](const Entry& e) { return sameFile(e, inUse); })) {
        Entry gone = inUse;
        const Entry read = readFile({inUse.file, std::nullopt}, true);
        fresh.push_back(read);
        refresh(gone, read, true);
        listed.push_back(std::move(gone));
    }

    std::vector<Entry> entries(entries_.begin(), entries_.begin() + long(fixedEntries()));
    entries.insert(entries.end(), listed.begin(), listed.end());
    for (const Entry& e : entries_)
        if (!e.file.empty() && !e.listed)
            entries.push_back(e);
    int index = 0;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (inUse.file.empty() ? i == std::size_t(last_) : sameFile(entries[i], inUse))
            index = int(i);
    entries_ = std::move(entries);
    last_ = index;
    {
        const QSignalBlocker quiet(this);
        clear();
        for (const Entry& e : entries_)
            addItem(e.name);
        addItem(kOther);
        setCurrentIndex(last_);
    }
    nameEntries();
    if (changed || entries_[std::size_t(last_)].shown != inUse.shown)
        Q_EMIT tableReread();
    for (const Entry& read : fresh)
        tellOthers(read);
}

void TableDropDown::nameEntries()
{
    const auto tally = [this](QString Entry::*field) {
        std::map<QString, int> counts;
        for (const Entry& e : entries_)
            ++counts[e.*field];
        return counts;
    };
    for (Entry& e : entries_)
        e.shown = e.name;
    const std::map<QString, int> names = tally(&Entry::name);
    for (Entry& e : entries_)
        if (!e.file.empty() && names.at(e.name) > 1)
            e.shown = e.name + QStringLiteral(" (") +
                      fromUtf8(tax::visibleName(e.file.filename())) + QLatin1Char(')');
    // Two files of one name in different places: where each lies.
    const std::map<QString, int> shown = tally(&Entry::shown);
    for (Entry& e : entries_) {
        if (e.file.empty() || shown.at(e.shown) == 1)
            continue;
        const QString where =
            e.listed
                ? fromUtf8(tax::visibleName(std::filesystem::path("tabelle") / e.file.filename()))
            : e.handedOver ? fromUtf8(tax::visibleName(e.file)) + QStringLiteral(", caricato")
                           : shownPath(e.file);
        e.shown = e.name + QStringLiteral(" (") + where + QLatin1Char(')');
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const int item = int(i);
        if (itemText(item) != entries_[i].shown)
            setItemText(item, entries_[i].shown);
        setItemData(item, entries_[i].shown, Qt::ToolTipRole);
    }
}

void TableDropDown::setCalculatorTable(const tax::BracketTable& table)
{
    entries_[fixedEntries() - 1].table = table;
}

std::optional<TableChoice> TableDropDown::choice() const
{
    const Entry& entry = entries_[static_cast<std::size_t>(last_)];
    if (!entry.table)
        return std::nullopt;
    return TableChoice{entry.shown, *entry.table};
}

bool TableDropDown::chooseFile(const std::filesystem::path& fileName)
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].listed || entries_[i].file.filename() != fileName)
            continue;
        reread(i);
        if (!entries_[i].notice.isEmpty()) {
            showNotice(entries_[i]);
            return true;
        }
        last_ = int(i);
        setCurrentIndex(last_);
        return true;
    }
    return false;
}

void TableDropDown::chooseNone()
{
    last_ = 0;
    setCurrentIndex(0);
}

void TableDropDown::picked(int index)
{
    if (index == otherIndex()) {
        if (!moving_)
            chooseOther();
        return;
    }
    reread(std::size_t(index));
    const Entry& entry = entries_[static_cast<std::size_t>(index)];
    if (!entry.notice.isEmpty()) {
        if (moving_)
            return; // selected; Enter says why it is not used
        setCurrentIndex(last_);
        showNotice(entry);
        return;
    }
    last_ = index;
    Q_EMIT tableChosen();
}

void TableDropDown::showPopup()
{
    runHandler([this] { listFolder(); });
    PageComboBox::showPopup();
}

void TableDropDown::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier && currentIndex() != last_) {
        event->accept();
        runHandler([this] { picked(currentIndex()); });
        return;
    }
    const QScopedValueRollback moving(moving_, true);
    PageComboBox::keyPressEvent(event);
}

void TableDropDown::wheelEvent(QWheelEvent* event)
{
    const QScopedValueRollback moving(moving_, true);
    PageComboBox::wheelEvent(event);
}

void TableDropDown::focusOutEvent(QFocusEvent* event)
{
    // Left with an entry only selected, the drop-down shows again the table in use.
    if (event->reason() != Qt::PopupFocusReason && currentIndex() != last_)
        setCurrentIndex(last_);
    PageComboBox::focusOutEvent(event);
}

void TableDropDown::loadContent(const QString& name, const QByteArray& bytes)
{
    take(readFile({nativePath(name), bytes}, false));
}

void TableDropDown::take(Entry entry)
{
    if (!entry.notice.isEmpty()) {
        showNotice(entry);
        return;
    }
    // A file listed already is read again in its place; a new one goes before the last entry.
    const auto listed = std::find_if(entries_.begin(), entries_.end(),
                                     [&](const Entry& e) { return sameFile(e, entry); });
    const Entry fresh = entry;
    if (listed != entries_.end()) {
        last_ = static_cast<int>(listed - entries_.begin());
        entry.listed = listed->listed;
        *listed = std::move(entry);
    } else {
        last_ = otherIndex();
        insertItem(last_, entry.name);
        entries_.insert(entries_.begin() + last_, std::move(entry));
    }
    nameEntries();
    setCurrentIndex(last_);
    tellOthers(fresh);
    Q_EMIT tableChosen();
}

} // namespace ui
