#pragma once
#include <QColor>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QPushButton>

class QMenu;

// A button showing a colour swatch; clicking it lets the user choose a
// colour (from the standard colours or the colour dialog).
class QtColorPicker : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QColor currentColor READ currentColor WRITE setCurrentColor NOTIFY colorChanged)
public:
    // columns: -1 chooses the number itself; the dialog entry offers the
    // full colour dialog.
    explicit QtColorPicker(QWidget* parent = nullptr, int columns = -1, bool enableColorDialog = true);
    ~QtColorPicker() override;

    QColor currentColor() const { return m_color; }
    void insertColor(const QColor& color, const QString& text = QString());
    void setStandardColors();
    QList<QPair<QColor, QString>> colors() const { return m_colors; }
    void setColorDialogEnabled(bool enabled) { m_dialogEnabled = enabled; }
    bool colorDialogEnabled() const { return m_dialogEnabled; }
    // 1: a disabled picker keeps drawing its colour swatch (outlined in the
    // palette's button colour) instead of greying it out.
    void setDisabledAppearance(int appearance);
    int disabledAppearance() const { return m_disabledAppearance; }

    // Opens the list of colours under the button (until a choice is made
    // or it is closed); closes it again when it is open.
    void showPopup();
    void hidePopup();
    bool popupVisible() const;

public slots:
    void setCurrentColor(const QColor& color);

signals:
    void colorChanged(const QColor& color);
    // A colour the user added through the colour dialog, now offered in
    // the list.
    void colorInserted(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void choose();

private:
    QColor m_color = Qt::black;
    QList<QPair<QColor, QString>> m_colors;
    bool m_dialogEnabled = true;
    int m_disabledAppearance = 0;
    int m_columns = -1;
    QPointer<QMenu> m_popup;
};
