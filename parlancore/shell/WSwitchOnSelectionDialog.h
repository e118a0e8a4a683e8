#pragma once
#include "WDialogBase.h"

#include <QList>
#include <QPointer>

class QCheckBox;
class QRadioButton;
class WGridCell;

// What switch scanning does after a selected cell's actions have run: move
// on, stay, go to the end or to the start. For the cells given, or for every
// cell of their grid or tray. The choice is written straight into the
// cells, outside the undo history.
class WSwitchOnSelectionDialog : public WDialogBase
{
    Q_OBJECT
public:
    explicit WSwitchOnSelectionDialog(QWidget* parent = nullptr);
    ~WSwitchOnSelectionDialog() override;

    void setCells(const QList<WGridCell*>& cells);
    QList<WGridCell*> cells() const;
    // Whether "Apply to all cells" is offered for the cells listed.
    bool applyToAllOffered() const { return m_allOffered; }

public slots:
    // "Move to next cell", not for all cells.
    void reset();
    // Shows the one listed cell's choice; offers "Apply to all cells" only
    // where there are other cells to apply it to.
    void setupDialog();
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int checkedMode() const;

    QRadioButton* m_next = nullptr;
    QRadioButton* m_stay = nullptr;
    QRadioButton* m_end = nullptr;
    QRadioButton* m_start = nullptr;
    QCheckBox* m_applyToAll = nullptr;
    bool m_allOffered = true;
    QList<QPointer<WGridCell>> m_cells;
};
