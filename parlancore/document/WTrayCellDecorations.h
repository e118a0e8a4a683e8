#pragma once
#include "WDrawableDecorations.h"

#include <QList>
#include <QPointer>

class WCommandBoxHotspot;

// The selection frame of one tray cell: the hotspot that opens the cell's
// actions editor, the indicator of its send action and the anchor from
// which a link to another grid or tray is dragged.
class WTrayCellDecorations : public WDrawableDecorations
{
    Q_OBJECT
public:
    WTrayCellDecorations(QObject* parent, WDrawable* cell, int flag);
    ~WTrayCellDecorations() override;

    WCommandBoxHotspot* hotspot() const;
    const QList<QPointer<WDrawable>>& cellControls() const { return m_controls; }
    void positionControls() override;

protected:
    bool handleClick(const QPoint& point, Qt::MouseButton button, ModifierState modifiers) override;

protected slots:
    virtual void commandBoxContentsChanged() { lockToDrawable(); }

private:
    QPointer<WCommandBoxHotspot> m_hotspot;
    QList<QPointer<WDrawable>> m_controls;
};
