#pragma once
#include "WDrawable.h"

#include <QPointer>

// The square on a cell that stands for the cell's command box (its cell
// actions); clicking it opens the actions editor. The command box lives
// in a higher layer: the hotspot knows it as an object whose
// "hasOtherCommands" property tells whether it holds more than a send
// command, and relays its commandsModified() signal. Part of the
// selection layer; never saved.
class WCommandBoxHotspot : public WDrawable
{
    Q_OBJECT
public:
    explicit WCommandBoxHotspot(QObject* commandBox = nullptr, QObject* parent = nullptr);
    ~WCommandBoxHotspot() override;

    QObject* commandBox() const { return m_box; }

    void saveData(WXmlSerializer&) const override {}
    bool loadData(WXmlSerializer&) override { return false; }
    void drawContents(QPainter& painter) override;
    WDrawable* createOneOf(QObject* parent) const override { return new WCommandBoxHotspot(nullptr, parent); }

signals:
    void targetModified();

protected:
    void copyContents(const WDrawable* source) override;

private:
    void watchBox();

    QPointer<QObject> m_box;
};
