#pragma once
#include "WDrawableDecorations.h"

#include <QList>
#include <QPointer>

class WHomeGridIndicator;

class WScanOrderIndicator;

// The selection frame of a stack that shows a tray: while the designer
// sets a user-defined scan order, the scan position of every cell is
// shown at its bottom-right corner, and a click on a cell gives it the
// next position.
class WTrayDecorations : public WDrawableDecorations
{
    Q_OBJECT
public:
    WTrayDecorations(QObject* parent, WDrawable* stack, int flag);
    ~WTrayDecorations() override;

    const QList<QPointer<WScanOrderIndicator>>& scanOrderIndicators() const { return m_indicators; }
    void positionControls() override;
    WHomeGridIndicator* homeIndicator() const;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    bool handleClick(const QPoint& point, Qt::MouseButton button, ModifierState modifiers) override;

private:
    QList<QPointer<WScanOrderIndicator>> m_indicators;
    QPointer<WHomeGridIndicator> m_home;
};
