#pragma once
#include <QColor>
#include <QToolButton>

class QStyle;

// One stage position in a stage selector: a toggle coloured as a stage
// when down and faintly when up.
class WStageSelectorButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(QColor onColor READ onColor WRITE setButtonOnColor)
    Q_PROPERTY(QColor offColor READ offColor WRITE setButtonOffColor)
public:
    explicit WStageSelectorButton(QWidget* parent = nullptr);
    ~WStageSelectorButton() override;

    QColor onColor() const { return m_onColor; }
    QColor offColor() const { return m_offColor; }
    void setButtonOnColor(const QColor& color);
    void setButtonOffColor(const QColor& color);
    QSize sizeHint() const override;
    // The colour the button shows now.
    QColor shownColor() const;

public slots:
    void updateButtonColors();

private:
    QColor m_onColor;
    QColor m_offColor;
    QStyle* m_style;
};
