#pragma once
#include "WDrawableDecorations.h"

#include <QList>
#include <QPointer>

class WHorzGridLine;
class WTable;
class WVertGridLine;

// The selection frame of a stack that shows a table: besides moving and
// sizing the stack, a 20-unit strip over every inner column and row
// boundary that is dragged to resize that column or row (the neighbour
// gives up what it gains). A press in the inner, text area of a cell
// never grabs a divider.
class WTableDecorations : public WDrawableDecorations
{
    Q_OBJECT
public:
    WTableDecorations(QObject* parent, WDrawable* stack, int flag);
    ~WTableDecorations() override;

    const QList<QPointer<WVertGridLine>>& columnLines() const { return m_columnLines; }
    const QList<QPointer<WHorzGridLine>>& rowLines() const { return m_rowLines; }
    int draggedColumn() const { return m_column; }
    int draggedRow() const { return m_row; }

    void positionControls() override;
    bool beginMove() override { return false; }
    bool updateCursor(const QPoint& widgetPoint) override;
    WDrawable* createOneOf(QObject* parent) const override;

public slots:
    virtual void positionCellControls();

protected:
    bool handleClick(const QPoint& point, Qt::MouseButton button, ModifierState modifiers) override;
    bool handleDrag(const QPoint& point, const QPoint& origin, Qt::MouseButton button,
                    ModifierState modifiers) override;
    // The visible tables of the stack.
    QList<WTable*> tables() const;

private:
    // The divider under a point (own coordinates): its direction and index.
    bool dividerAt(const QPoint& point, bool& column, int& index) const;

    QList<QPointer<WVertGridLine>> m_columnLines;
    QList<QPointer<WHorzGridLine>> m_rowLines;
    int m_column = -1;
    int m_row = -1;
    int m_startSize = 0;
    int m_neighbourStartSize = 0;
};
