/*
 * Offers the appearance values of a frame as Qt properties backed by child controls. A dialog
 * loads a frame with setValuesFromFrame(), lets the user edit, and then reads the values or writes
 * them with updateFrameWithValues(). The cell controls start hidden, so a dialog for cells calls
 * setCellPropertiesShown(true) first if their values are to be written back.
 */
#pragma once
#include <QColor>
#include <QWidget>

class QLabel;
class QSpinBox;
class WFrame;
class WToggleColorPicker;

// The "Appearance" page of the frame, grid and tray dialogs: the colours of
// border, background and lines (each may be no colour), line thickness,
// corner radius and border width; for cells also the internal margin and
// the colour of linked cells.
class WFrameAppearanceWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor)
    Q_PROPERTY(int lineThickness READ lineThickness WRITE setLineThickness)
    Q_PROPERTY(int cornerRadius READ cornerRadius WRITE setCornerRadius)
    Q_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(int internalMargin READ internalMargin WRITE setInternalMargin)
    Q_PROPERTY(QColor linkedCellsColor READ linkedCellsColor WRITE setLinkedCellsColor)
public:
    WFrameAppearanceWidget();
    ~WFrameAppearanceWidget() override;

    // This also steers updateFrameWithValues(): a hidden margin or linked colour control is not
    // written to the cell.
    void setCellPropertiesShown(bool shown);
    // A null frame leaves the controls untouched. With blockSignals true the page's change signals
    // stay silent during loading, so a connected preview does not react to half-loaded values.
    void setValuesFromFrame(const WFrame* frame, bool blockSignals);
    void updateFrameWithValues(WFrame* frame) const;
    void enableBlissPaletteSupport();

    QColor borderColor() const;
    QColor backgroundColor() const;
    QColor lineColor() const;
    int lineThickness() const;
    int cornerRadius() const;
    int borderWidth() const;
    int internalMargin() const;
    QColor linkedCellsColor() const;
    void setBorderColor(const QColor& c);
    void setBackgroundColor(const QColor& c);
    void setLineColor(const QColor& c);
    void setLineThickness(int v);
    void setCornerRadius(int v);
    void setBorderWidth(int v);
    void setInternalMargin(int v);
    void setLinkedCellsColor(const QColor& c);

    // The controls stay owned by the page; callers must not delete them.
    WToggleColorPicker* borderPicker() const { return m_border; }
    WToggleColorPicker* backgroundPicker() const { return m_background; }
    WToggleColorPicker* linePicker() const { return m_line; }
    WToggleColorPicker* linkedCellsPicker() const { return m_linked; }
    QSpinBox* lineThicknessSpinBox() const { return m_thickness; }
    QSpinBox* cornerRadiusSpinBox() const { return m_radius; }
    QSpinBox* borderWidthSpinBox() const { return m_width; }
    QSpinBox* internalMarginSpinBox() const { return m_margin; }

signals:
    void borderColorChanged(QColor color);
    void backgroundColorChanged(QColor color);
    void lineColorChanged(QColor color);
    // The number signals follow the setters as well as the user's edits, because both end in a
    // change of the spin box.
    void lineThicknessChanged(int value);
    void cornerRadiusChanged(int value);
    void borderWidthChanged(int value);
    void internalMarginChanged(int value);
    void linkedCellsColorChanged(QColor color);

private:
    // No colour (alpha 0) shows as the colour itself with the toggle up.
    static void setPickerColor(const QColor& color, WToggleColorPicker* picker);

    // Created in the constructor and owned by the page through Qt's parent relation, so they are
    // valid for its whole life.
    WToggleColorPicker* m_border;
    WToggleColorPicker* m_background;
    WToggleColorPicker* m_line;
    QSpinBox* m_thickness;
    QSpinBox* m_radius;
    QSpinBox* m_width;
    // Kept so that the caption can be hidden together with m_margin.
    QLabel* m_marginLabel;
    QSpinBox* m_margin;
    WToggleColorPicker* m_linked;
};
