#pragma once
#include "WDrawable.h"

#include <QPointer>

class WUserGraphic;

// A cell of a grid. This is its picture part: a cell shows either its text
// or one user picture, sized into the cell with its aspect kept. While the
// program is in design mode a user picture can be dropped on a cell and
// becomes its picture; nothing else is taken.
class WGridCell : public WDrawable
{
    Q_OBJECT
public:
    explicit WGridCell(QObject* parent = nullptr);
    ~WGridCell() override;

    WUserGraphic* cellGraphic() const { return m_graphic; }
    bool willAcceptDrop(const QString& className, const QString& data) const override;
    void saveChildren(WXmlSerializer& s) const override;
    bool loadChildren(WXmlSerializer& s) override;
    WDrawable* createOneOf(QObject* parent) const override { return new WGridCell(parent); }

public slots:
    void acceptDrop(QString xmlObject, const QRect& localGeometry, int pasteFlags = 0) override;
    // The cell takes the picture (replacing its old one), or shows its text
    // again for null.
    void setCellGraphic(WUserGraphic* graphic);
    void clearCellGraphic() { setCellGraphic(nullptr); }
    void sizeGraphicToCell();
    void resized(const QSize& size) override;

protected:
    void copyContents(const WDrawable* source) override;

private:
    QPointer<WUserGraphic> m_graphic;
};
