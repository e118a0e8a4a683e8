#pragma once
#include "WAuditoryScanInfo.h"
#include "WDocumentFrame.h"

#include <QColor>
#include <QPointer>

class WUserGraphic;

// One cell of a grid: a document frame whose text holds a word or a phrase,
// or which shows one picture instead (the cell graphic). Its command box
// runs the cell's actions when it is clicked in use mode or selected by a
// switch scanner; a cell whose actions lead to another stackable is painted
// in the linked colour. It carries what switch scanning needs: what the
// scanner does after the cell was selected, and what the cell announces
// while it is highlighted.
class WGridCell : public WDocumentFrame
{
    Q_OBJECT
    Q_PROPERTY(QColor linkedBgColor READ linkedBgColor WRITE setLinkedBgColor)
public:
    // What the scanner does after this cell was selected.
    enum SelectMode { MoveToNext = 1, StayOnCell = 2, MoveToEnd = 4, MoveToStart = 8 };
    Q_ENUM(SelectMode)

    explicit WGridCell(QObject* parent = nullptr);
    WGridCell(const QRect& geometry, QObject* parent, bool createSubdoc);
    ~WGridCell() override;

    virtual QColor linkedBgColor() const { return m_linkedBgColor; }
    void setLinkedBgColor(const QColor& colour);
    SelectMode getActionAfterSelect() const { return m_actionAfterSelect; }
    void setActionAfterSelect(SelectMode mode) { m_actionAfterSelect = mode; }
    WAuditoryScanInfo auditoryScanInfo() const { return m_auditory; }
    void setAuditoryData(const WAuditoryScanInfo& info) { m_auditory = info; }
    void resetAuditoryData() { m_auditory.reset(); }
    // The scan settings of a new cell: its own text announced, the scanner
    // moving on after it.
    void clearCellScanProperties();
    virtual WUserGraphic* cellGraphic() const;
    // Whether switch scanning stops at this cell.
    bool isScannable() const;
    // The grid's decorations may select the cell with a click.
    virtual bool cellSelectable() const { return true; }

    QColor backgroundColorForPainting() const override;
    void saveData(WXmlSerializer& s) const override;
    void saveChildren(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    bool loadChildren(WXmlSerializer& s) override;
    bool willAcceptDrop(const QString& className, const QString& data) const override;
    QMenu* contextMenu() override;
    bool clicked(const QPoint& point, Qt::MouseButton button, ModifierState modifiers) override;
    bool doubleClicked(const QPoint& point, Qt::MouseButton button, ModifierState modifiers) override;
    void resized(const QSize& size) override;
    WDrawable* createOneOf(QObject* parent) const override { return new WGridCell(parent); }
    void writeHardDefaults() override;
    void addDefaultCommands() override;

signals:
    // Ctrl double click in design mode: a new grid in the cell's stack,
    // linked from this cell.
    void createNewGrid();

public slots:
    void readDefaults() override;
    bool writeDefaults() const override;
    void acceptDrop(QString xmlObject, const QRect& localGeometry, int pasteFlags = 0) override;
    // The cell takes the picture (replacing its old one) and hides its
    // text, or shows its text again for null.
    virtual void setCellGraphic(WUserGraphic* graphic);
    void clearCellGraphic() { setCellGraphic(nullptr); }
    void slotSubdocumentChanged(WAbstractSubdocument* subdocument);
    void sizeGraphicToCell();
    void menuRemoveCellGraphic();

protected:
    void copyContents(const WDrawable* source) override;
private:
    void constructCell();
    QObject* scanner() const;

    QColor m_linkedBgColor;
    SelectMode m_actionAfterSelect = MoveToNext;
    WAuditoryScanInfo m_auditory;
    QPointer<WUserGraphic> m_graphic;
};
