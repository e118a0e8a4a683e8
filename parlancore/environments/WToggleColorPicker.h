#pragma once
#include <QColor>
#include <QPointer>
#include <QWidget>

class QPushButton;
class QtColorPicker;

// A colour that can also be no colour: a checkable button beside a colour
// picker. While the button is up the colour counts as transparent and the
// picker is disabled.
class WToggleColorPicker : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(bool opaque READ isOpaque WRITE setOpaque)
public:
    explicit WToggleColorPicker(const QString& text = QString(), QWidget* parent = nullptr);
    ~WToggleColorPicker() override;

    QString text() const;
    QColor color() const;
    // The colour, or the same with alpha 0 while the button is up.
    QColor effectiveColor() const;
    bool isOpaque() const;
    bool isToggledOn() const;
    void addBlissPaletteSupport();
    QPushButton* toggleButton() const;
    QtColorPicker* picker() const;

signals:
    void valueChanged(QColor color);
    void opaqueChanged(bool opaque);

public slots:
    void setText(const QString& text);
    void setColor(const QColor& color);
    void setOpaque(bool opaque);

private:
    QPointer<QPushButton> m_button;
    QPointer<QtColorPicker> m_picker;
};
