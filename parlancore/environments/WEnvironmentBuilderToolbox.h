#pragma once
#include <QWidget>

class QTabWidget;
class QToolButton;
class WAbstractStackable;
class WDrawable;

// The builder's fold-out toolbox: cell layout and contents operations, the
// link tool, new grids and trays, editing and deleting the current grid,
// and the add-stage and delete-stage modes. It only starts operations that
// the managers carry out.
class WEnvironmentBuilderToolbox : public QWidget
{
    Q_OBJECT
public:
    explicit WEnvironmentBuilderToolbox(QWidget* parent = nullptr);
    ~WEnvironmentBuilderToolbox() override;

    QTabWidget* tabs() const { return m_tabs; }
    QToolButton* button(const QString& objectName) const;

    // The grid, tray or tray cell the user works on: the selection's first
    // stackable (a selected stack's current one), else the stackable round
    // the text cursor.
    WAbstractStackable* currentStackable() const;
    // The same rule over a given selection and the drawable at the cursor.
    static WAbstractStackable* currentStackableFrom(const QList<WDrawable*>& selection, WDrawable* atCursor);

protected slots:
    void newGrid();
    void newTray();
    void editGrid();
    void updateStageButtons();
    void changeStageMode();

private:
    QTabWidget* m_tabs;
};
