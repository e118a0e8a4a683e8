/*
 * Declares a form page whose properties are read straight from its input widgets, so no value is
 * stored twice. The protected slots turn spin box and radio button events into the page's signals,
 * and the grid creator rebuilds its preview on those for rows, columns and shape.
 */
#pragma once
#include <QWidget>

class QCheckBox;
class QRadioButton;
class QSpinBox;

// The "Layout" page of the grid creator: rows and columns (together at most
// about 128 cells), cells sized for symbols and text or for text only, and
// whether each cell gets a send action.
class WGridLayoutWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(CellShape cellShape READ cellShape WRITE setCellShape NOTIFY cellShapeChanged)
    Q_PROPERTY(int rowCount READ rowCount WRITE setRowCount NOTIFY rowCountChanged)
    Q_PROPERTY(int columnCount READ columnCount WRITE setColumnCount NOTIFY columnCountChanged)
    Q_PROPERTY(bool defaultCommandsAdded READ defaultCommandsAdded WRITE setDefaultCommandsAdded NOTIFY
                   defaultCommandsChanged)
public:
    // The creator makes cells square for SymbolsAndText and three times as wide as high for
    // JustText.
    enum CellShape { SymbolsAndText = 0, JustText = 1 };
    Q_ENUM(CellShape)

    explicit WGridLayoutWidget(QWidget* parent = nullptr);
    ~WGridLayoutWidget() override;

    int rowCount() const;
    // The spin box limits the value to 1 to 40, and a large count can lower the number of columns.
    void setRowCount(int rows);
    int columnCount() const;
    void setColumnCount(int columns);
    CellShape cellShape() const;
    void setCellShape(CellShape shape);
    bool defaultCommandsAdded() const;
    void setDefaultCommandsAdded(bool added);

    QSpinBox* rowSpinBox() const { return m_rows; }
    QSpinBox* columnSpinBox() const { return m_columns; }
    QRadioButton* symbolsRadioButton() const { return m_symbols; }
    QRadioButton* textRadioButton() const { return m_text; }
    QCheckBox* defaultCommandsCheckBox() const { return m_commands; }

signals:
    void cellShapeChanged(WGridLayoutWidget::CellShape shape);
    // A columnCountChanged can follow at once when the cell limit lowers the columns.
    void rowCountChanged(int rows);
    void columnCountChanged(int columns);
    void defaultCommandsChanged(bool added);

protected slots:
    void slotRowColumnCountChanged();
    void slotCellShapeChanged();

private:
    QSpinBox* m_columns;
    QSpinBox* m_rows;
    QRadioButton* m_symbols;
    QRadioButton* m_text;
    QCheckBox* m_commands;
};
