#include "WCustomIconSizeStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

namespace {
QStyle* baseStyleLike(const QWidget* widget)
{
    const QStyle* current = widget ? widget->style() : QApplication::style();
    // The proxy owns its base: a fresh style of the same kind, the
    // Windows-like one when the kind is not known to the factory.
    QString name = current ? current->name() : QString();
    QStyle* made = name.isEmpty() ? nullptr : QStyleFactory::create(name);
    return made ? made : QStyleFactory::create(QStringLiteral("Windows"));
}
} // namespace

WCustomIconSizeStyle::WCustomIconSizeStyle(const QWidget* widget) : QProxyStyle(baseStyleLike(widget)) {}

WCustomIconSizeStyle::~WCustomIconSizeStyle() = default;

int WCustomIconSizeStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == QStyle::PM_SmallIconSize)
        return iconSize;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

#include "moc_WCustomIconSizeStyle.cpp"
