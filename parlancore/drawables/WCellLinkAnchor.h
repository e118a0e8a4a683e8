#pragma once
#include "WUserCommandIndicator.h"

// The link symbol on a cell: dragging it starts a link drag carrying the
// identity of the cell's command box. It shows its link command's icon,
// greyed while the box has no go-to command. The command box and the link
// command live in higher layers: the box is an object with the properties
// "guid" and "hasGotoCommand"; the creator gives the anchor its link
// command as target command.
class WCellLinkAnchor : public WUserCommandIndicator
{
    Q_OBJECT
public:
    explicit WCellLinkAnchor(QObject* commandBox = nullptr, QObject* parent = nullptr);
    ~WCellLinkAnchor() override;

    // The MIME type of a link drag.
    static QString userLinkMimeType();

    QObject* commandBox() const { return m_box; }

    void drawContents(QPainter& painter) override;
    bool clicked(const QPoint& point, Qt::MouseButton button, ModifierState modifiers) override;
    WDrawable* createOneOf(QObject* parent) const override { return new WCellLinkAnchor(nullptr, parent); }

private:
    QPointer<QObject> m_box;
};
