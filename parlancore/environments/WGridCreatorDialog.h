#pragma once
#include "WGridConfigurationDialog.h"

class WGridLayoutWidget;

// "Create grid": rows, columns, cell shape, send actions, look, name and
// notes of a new grid, built live in the preview. The caller inserts the
// accepted grid (newDrawable) into the current stack.
class WGridCreatorDialog : public WGridConfigurationDialog
{
    Q_OBJECT
public:
    explicit WGridCreatorDialog(QWidget* parent = nullptr);
    ~WGridCreatorDialog() override;

    WDrawable* newDrawable() const override;
    WGridLayoutWidget* layoutWidget() const;

    // The creator defaults of this program run (from "/defaults/gridCreation").
    static int defaultRows();
    static int defaultColumns();
    static bool defaultSizeForTextOnly();
    static bool defaultAddCommands();
    // The cell size for a grid of those counts in a square area of side m.
    static QSize calculateCellDimensions(int side, int rows, int columns, bool square);

public slots:
    void accept() override;
    void recreateTargetGrid();
    void saveDefaults() override;
    void loadDefaults() override;

protected:
    void addPropertiesTabs() override;
    void dialogInitialise() override;
    virtual WGrid* createPreviewDrawable();

private:
    static void readCreatorDefaults();

    QPointer<WDrawable> m_newDrawable;
    QPointer<WGridLayoutWidget> m_layout;
};
