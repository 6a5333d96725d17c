#include "ui/widgets/tabledropdown.h"

#include "tax/engine.h"
#include "tax/tablefile.h"
#include "tax/visible.h"
#include "ui/platform/localesettings.h"
#include "ui/platform/programfolder.h"
#include "ui/widgets/guardedconnect.h"
#include "ui/widgets/messagebox.h"
#include "ui/widgets/tablechooser.h"
#include "ui/widgets/utf8.h"

#include <algorithm>
#include <system_error>

namespace ui {

const QString TableDropDown::kCalculator = QStringLiteral("Calcolatore (config.ini)");
const QString TableDropDown::kOther = QStringLiteral("Altro file...");

TableRead readTableFile(const std::filesystem::path& file, const QString& kept)
{
    const tax::TableFileResult result = tax::readTableFile(file, localeSettings());
    if (!result.table)
        return {std::nullopt, fromUtf8(result.notice) + QLatin1Char(' ') + kept, shownPath(file)};
    return {TableChoice{fromUtf8(result.table->name), result.table->table}, {}, {}};
}

TableDropDown::TableDropDown(const std::filesystem::path& programFolder, const QString& noneText,
                             TableReader reader, QWidget* parent)
    : PageComboBox(parent), folder_(programFolder / "tabelle"), reader_(std::move(reader)),
      picker_(&TableChooser::choose)
{
    if (!noneText.isEmpty())
        insertEntry(count(), {noneText, std::nullopt, {}, {}, {}});
    insertEntry(count(), {kCalculator, tax::bracketTable(tax::ModuleState{}), {}, {}, {}});
    listFolder();
    addItem(kOther);
    setCurrentIndex(0);
    setMaxVisibleItems(16);
    connectGuarded(this, &QComboBox::activated, this, [this](int index) { picked(index); });
}

TableDropDown::Entry TableDropDown::readFile(const std::filesystem::path& file) const
{
    TableRead read = reader_(file);
    if (read.table)
        return {read.table->name, std::move(read.table->table), file, {}, {}};
    // Listed by its file's name, the notice shown when it is chosen.
    return {fromUtf8(tax::visibleName(file.stem())), std::nullopt, file, read.notice, read.whole};
}

void TableDropDown::showNotice(const Entry& entry)
{
    MessageBox::show(entry.notice, entry.whole);
}

void TableDropDown::listFolder()
{
    for (const std::filesystem::path& file : tax::listTableFiles(folder_)) {
        std::error_code error;
        if (!std::filesystem::is_directory(file, error))
            insertEntry(count(), readFile(file));
    }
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
