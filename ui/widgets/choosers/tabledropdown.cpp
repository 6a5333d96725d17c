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

#include <algorithm>
#include <system_error>

namespace ui {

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
      picker_(&TableChooser::choose)
{
    if (!noneText.isEmpty())
        insertEntry(count(), {noneText, std::nullopt, {}, false, {}, {}});
    insertEntry(count(), {kCalculator, tax::bracketTable(tax::ModuleState{}), {}, false, {}, {}});
    listFolder();
    addItem(kOther);
    setCurrentIndex(0);
    setMaxVisibleItems(16);
    connectGuarded(this, &QComboBox::activated, this, [this](int index) { picked(index); });
}

TableDropDown::Entry TableDropDown::readFile(const TableSource& source) const
{
    TableRead read = reader_(source);
    const bool handedOver = source.bytes.has_value();
    if (read.table)
        return {read.table->name, std::move(read.table->table), source.file, handedOver, {}, {}};
    // Listed by its file's name, the notice shown when it is chosen.
    return {fromUtf8(tax::visibleName(source.file.stem())),
            std::nullopt,
            source.file,
            handedOver,
            read.notice,
            read.whole};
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
            insertEntry(count(), readFile({file, std::nullopt}));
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

void TableDropDown::loadContent(const QString& name, const QByteArray& bytes)
{
    take(readFile({nativePath(name), bytes}));
}

void TableDropDown::take(Entry entry)
{
    if (!entry.notice.isEmpty()) {
        showNotice(entry);
        return;
    }
    // A file listed already is read again in its place; a new one goes before the last entry.
    const auto listed = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.file == entry.file && e.handedOver == entry.handedOver;
    });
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
