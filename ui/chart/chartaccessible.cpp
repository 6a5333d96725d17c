/*
 * Registers a factory with Qt's accessibility, which calls it when an object needs an interface;
 * the interface then answers name and description from the chart's model and leaves other texts to
 * QAccessibleWidget.
 */
#include "ui/chart/chartaccessible.h"

#include "ui/chart/barchart.h"
#include "ui/chart/valueaxis.h"

#include <QAccessibleWidget>
#include <QStringList>

namespace chart {
namespace {

class ChartInterface : public QAccessibleWidget
{
public:
    explicit ChartInterface(BarChart* chart) : QAccessibleWidget(chart, QAccessible::Chart) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* chart = static_cast<const BarChart*>(widget());
        // A name set on the widget itself wins over the chart's title; the base class returns it.
        if (t == QAccessible::Name && chart->accessibleName().isEmpty())
            return chart->model().title();
        if (t == QAccessible::Description && chart->accessibleDescription().isEmpty())
            return describe(chart->model(), chart->locale());
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* chartInterface(const QString& className, QObject* object)
{
    // Null leaves other classes to Qt's remaining factories; the match makes the cast below valid.
    if (className != QLatin1String(BarChart::staticMetaObject.className()))
        return nullptr;
    return new ChartInterface(static_cast<BarChart*>(object));
}

} // namespace

QString describe(const ChartModel& model, const QLocale& locale)
{
    QStringList parts;
    for (const auto& series : model.series()) {
        QStringList points;
        for (const BarPoint& point : series->points())
            points << point.label + QStringLiteral(" €") + valueText(point.value, locale);
        parts << series->title() + QStringLiteral(": ") + points.join(QStringLiteral("; "));
    }
    return parts.join(QStringLiteral(". "));
}

void installAccessibility()
{
    // A static's initialiser runs once, so later charts don't register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(chartInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace chart
