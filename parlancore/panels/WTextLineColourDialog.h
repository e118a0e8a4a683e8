#pragma once
#include "WDialogBase.h"

#include <QColor>
#include <QList>
#include <QPointer>

class QAbstractButton;
class QButtonGroup;
class QFrame;
class QGridLayout;
class QLabel;
class QWidget;

// The small modal dialog that chooses the colour of text or of the lines
// under symbols from a grid of seventeen named colours and the colours
// chosen earlier while the program runs.
class WTextLineColourDialog : public WDialogBase
{
    Q_OBJECT
public:
    explicit WTextLineColourDialog(const QColor& current, QWidget* parent = nullptr);
    ~WTextLineColourDialog() override;

    // The chosen colour; read it after the dialog was accepted.
    QColor colour() const { return m_colour; }
    void showLinePicker();
    void showTextPicker();

    // The grid's colours in order, and the item of one colour (null when
    // the grid has none).
    QList<QColor> gridColours() const;
    QAbstractButton* gridItem(const QColor& colour) const;
    // The button that opens the standard colour dialog for another colour.
    QAbstractButton* moreButton() const { return m_more; }

    // Colours added through the standard colour dialog, kept for the
    // whole run of the program.
    static QList<QColor> customColours();

public slots:
    void lineColourSelected(const QColor& colour);
    void newColourAdded(const QColor& colour);

private slots:
    void chooseOtherColour();

private:
    void setStandardColours();
    QAbstractButton* addCustomColour(const QColor& colour);
    QAbstractButton* insertColour(const QColor& colour, const QString& name);
    void layOutGrid();

    QColor m_colour;
    QLabel* m_label = nullptr;
    QFrame* m_frame = nullptr;
    QPointer<QWidget> m_grid;
    QGridLayout* m_gridLayout = nullptr;
    QButtonGroup* m_group = nullptr;
    QAbstractButton* m_more = nullptr;
    QList<QAbstractButton*> m_items;
};
