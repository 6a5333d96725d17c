#include "ui/widgets/tabledropdown.h"

#include "tax/config.h"
#include "tax/visible.h"
#include "ui/platform/localesettings.h"
#include "ui/platform/programfolder.h"
#include "ui/widgets/guardedconnect.h"
#include "ui/widgets/messagebox.h"
#include "ui/widgets/tablechooser.h"
#include "ui/widgets/utf8.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <algorithm>
#include <system_error>

namespace ui {

const QString TableDropDown::kCalculator = QStringLiteral("Calcolatore (config.ini)");
const QString TableDropDown::kOther = QStringLiteral("Altro file...");

namespace {

// The year a table's name holds, for the order of the list; names without one come last.
int yearOf(const QString& name)
{
    static const QRegularExpression year(QStringLiteral("\\b(\\d{4})\\b"));
    const QRegularExpressionMatch match = year.match(name);
    return match.hasMatch() ? match.captured(1).toInt() : 10000;
}

} // namespace

TableDropDown::TableDropDown(const std::filesystem::path& programFolder, const QString& noneText,
                             const QString& kept, QWidget* parent)
    : QComboBox(parent), folder_(programFolder / "tabelle"), kept_(kept),
      picker_(&TableChooser::choose)
{
    if (!noneText.isEmpty())
        insertEntry(count(), {noneText, std::nullopt, {}, {}, false});
    insertEntry(count(), {kCalculator, tax::bracketTable(tax::ModuleState{}), {}, {}, false});
    listFolder();
    addItem(kOther);
    setCurrentIndex(0);
    setMaxVisibleItems(16);
    connectGuarded(this, &QComboBox::activated, this, [this](int index) { picked(index); });
}

TableDropDown::Entry TableDropDown::readFile(const std::filesystem::path& file) const
{
    Entry entry{fromUtf8(tax::visibleName(file.stem())), std::nullopt, file, {}, false};
    tax::ModuleState state; // keys the file lacks keep the built-in values, as in config.ini
    const tax::ConfigResult result = tax::LeggiFileTabella(state, file, localeSettings());
    if (result.outcome == tax::ConfigOutcome::Missing)
        entry.notice = QStringLiteral("File di configurazione \"") +
                       fromUtf8(tax::visibleName(file.filename())) +
                       QStringLiteral("\" non trovato. ") + kept_;
    else if (result.outcome == tax::ConfigOutcome::Failed) {
        entry.notice = fromUtf8(result.message);
        entry.noticeNamesPath = true;
    } else
        entry.table = tax::bracketTable(state);
    return entry;
}

void TableDropDown::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Tab changes the page, as from every other control; a closed combo box would take its
    // tab character for a search.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        (event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TableDropDown::showNotice(const Entry& entry)
{
    MessageBox::show(entry.notice, entry.noticeNamesPath ? shownPath(entry.file) : QString());
}

void TableDropDown::listFolder()
{
    std::vector<Entry> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& path = it->path();
        if (path.extension() == ".ini" && !it->is_directory(error))
            found.push_back(readFile(path));
    }
    std::sort(found.begin(), found.end(), [](const Entry& l, const Entry& r) {
        const int yl = yearOf(l.name), yr = yearOf(r.name);
        return yl != yr ? yl < yr : l.name < r.name;
    });
    for (Entry& entry : found)
        insertEntry(count(), std::move(entry));
}

void TableDropDown::insertEntry(int at, Entry entry)
{
    insertItem(at, entry.name);
    setItemData(at, entry.name, Qt::ToolTipRole);
    entries_.insert(entries_.begin() + at, std::move(entry));
}

void TableDropDown::setCalculatorTable(const tax::BracketTable& table)
{
    for (Entry& entry : entries_)
        if (entry.name == kCalculator && entry.file.empty())
            entry.table = table;
}

std::optional<TableChoice> TableDropDown::choice() const
{
    const Entry& entry = entries_[static_cast<std::size_t>(last_)];
    if (!entry.table)
        return std::nullopt;
    return TableChoice{entry.name, *entry.table};
}

bool TableDropDown::choose(const QString& name)
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name && entries_[i].notice.isEmpty()) {
            last_ = static_cast<int>(i);
            setCurrentIndex(last_);
            return true;
        }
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
    if (index == count() - 1) {
        chooseOther();
        return;
    }
    const Entry& entry = entries_[static_cast<std::size_t>(index)];
    if (!entry.notice.isEmpty()) {
        setCurrentIndex(last_);
        showNotice(entry);
        return;
    }
    last_ = index;
    Q_EMIT tableChosen();
}

void TableDropDown::chooseOther()
{
    setCurrentIndex(last_); // until a file is read
    const std::filesystem::path file = picker_(this, folder_);
    if (file.empty())
        return;
    Entry entry = readFile(file);
    if (!entry.notice.isEmpty()) {
        showNotice(entry);
        return;
    }
    // A file listed already is read again in its place; a new one goes before "Altro file...".
    const auto listed = std::find_if(entries_.begin(), entries_.end(),
                                     [&](const Entry& e) { return e.file == file; });
    if (listed != entries_.end()) {
        last_ = static_cast<int>(listed - entries_.begin());
        setItemText(last_, entry.name);
        setItemData(last_, entry.name, Qt::ToolTipRole);
        *listed = std::move(entry);
    } else {
        last_ = count() - 1;
        insertEntry(last_, std::move(entry));
    }
    setCurrentIndex(last_);
    Q_EMIT tableChosen();
}

} // namespace ui
