#pragma once
#include <QAbstractItemDelegate>
#include <QPixmap>

#include "WCmlChildObjectList.h"
#include "WCmlSymbol.h"

class QPicture;

using WCmlSymbolList = WCmlChildObjectList<WCmlSymbol>;

// Turns the symbol list of an item (decoration role) into one picture: each
// symbol is composed of up to eight part pictures on a grid 1000 units high,
// several symbols stand side by side, and the row is scaled into the pixmap.
class WAbstractSymbolItemDelegate : public QAbstractItemDelegate
{
    Q_OBJECT
public:
    explicit WAbstractSymbolItemDelegate(QObject* parent = nullptr);
    ~WAbstractSymbolItemDelegate() override;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    virtual void drawDecoration(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                                const QPixmap& pixmap) const;
    virtual QPixmap decoration(const QStyleOptionViewItem& option, const QVariant& value) const;

    static void drawSymbol(const WCmlSymbolList& symbols, QPixmap& pixmap);
    static void drawPicture(const QString& path, QPicture& picture, int width, int height);
    static QRect getGraphicRect(const QPicture& picture, int size, int x, int y);
};
