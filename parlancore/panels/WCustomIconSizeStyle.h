#pragma once
#include <QProxyStyle>

// The style a menu would otherwise use, with small icons 48 pixels wide, so
// that a menu can show symbols beside its entries. Every other metric and
// all drawing are the base style's.
class WCustomIconSizeStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // A style of the same kind as the widget's current one (the
    // application's when none is given).
    explicit WCustomIconSizeStyle(const QWidget* widget = nullptr);
    ~WCustomIconSizeStyle() override;

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

    static constexpr int iconSize = 48;
};
