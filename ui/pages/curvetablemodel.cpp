#include "ui/pages/curvetablemodel.h"

#include "tax/curve.h"
#include "ui/platform/localesettings.h"
#include "ui/widgets/utf8.h"

#include <QKeyEvent>
#include <cmath>

namespace ui {

namespace {

QString money(double v, const tax::Locale& locale)
{
    return QStringLiteral("€") + fromUtf8(tax::moneyText(v, locale));
}

// A rate of a million per cent and more is no real table's; its hundreds of digits would fill
// the column, so it is written with three, as the plot's axis writes it.
QString rate(double fraction, const tax::Locale& locale)
{
    constexpr double kCompactFrom = 1e6; // per cent
    const double percent = fraction * 100.0;
    if (!(std::abs(percent) >= kCompactFrom && std::isfinite(percent)))
        return fromUtf8(tax::rateText(fraction, locale));
    QString text = QString::number(percent, 'g', 3);
    text.replace(QLatin1Char('.'), fromUtf8(locale.decimal));
    return text + QStringLiteral(" %");
}

} // namespace

CurveTableModel::CurveTableModel(curve::CurveModel& model, QObject* parent)
    : QAbstractTableModel(parent), model_(model)
{
}

void CurveTableModel::reset()
{
    beginResetModel();
    wholeEuro_ = tax::wholeEuroDiffers(model_.rows());
    endResetModel();
}

int CurveTableModel::comparedColumns() const
{
    return model_.second() ? 6 : 4;
}

int CurveTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(model_.rows().size());
}

int CurveTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : comparedColumns() + (wholeEuro_ ? 1 : 0);
}

QVariant CurveTableModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const tax::CurveRow& row = model_.rows()[static_cast<std::size_t>(index.row())];
    const tax::Locale locale = localeSettings();
    try {
        if (index.column() == comparedColumns())
            return money(row.point.wholeEuroTax, locale);
        switch (index.column()) {
        case 0:
            return money(row.point.income, locale);
        case 1:
            return money(row.point.grossTax, locale);
        case 2:
            return rate(row.point.averageRate, locale);
        case 3:
            return rate(row.point.marginalRate, locale);
        case 4:
            return money(row.second->grossTax, locale);
        case 5:
            return money(tax::checked(row.second->grossTax - row.point.grossTax), locale);
        default:
            return {};
        }
    } catch (const tax::Error& e) {
        return QString::fromUtf8(e.what());
    }
}

QVariant CurveTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) {
        QString whole = headerText(section, false);
        return whole.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return headerText(section, true);
}

QString CurveTableModel::headerText(int section, bool shortName) const
{
    if (section == comparedColumns())
        return shortName ? QStringLiteral("Calcolatore\n(all'euro)")
                         : QStringLiteral("Imposta lorda della pagina del calcolatore, che "
                                          "arrotonda ogni scaglione all'euro");
    switch (section) {
    case 0:
        return QStringLiteral("Reddito");
    case 1:
        return QStringLiteral("Imposta\nlorda");
    case 2:
        return QStringLiteral("Aliquota\nmedia");
    case 3:
        return QStringLiteral("Aliquota\nmarginale");
    case 4: {
        QString name = model_.second()->name;
        if (shortName && name.size() > kHeaderName) {
            qsizetype keep = kHeaderName - 1;
            if (name[keep - 1].isHighSurrogate())
                --keep;
            name = name.left(keep) + QChar(0x2026);
        }
        return QStringLiteral("Imposta lorda\n") + name;
    }
    case 5:
        return QStringLiteral("Differenza");
    default:
        return {};
    }
}

CopyingTable::CopyingTable(std::function<void()> copy, QWidget* parent)
    : QTableView(parent), copy_(std::move(copy))
{
}

void CopyingTable::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy_();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace ui
