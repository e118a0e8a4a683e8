#pragma once
#include "WAbstractStackable.h"

#include <QPointer>

class WCommandBox;

// A stackable with a command box: the ordered cell actions that run when
// the drawable is triggered, by a click or by a switch scanner selecting
// it. Frames, grid cells and trays are active drawables; the box is one of
// the drawable's children and is saved with it.
class WActiveDrawable : public WAbstractStackable
{
    Q_OBJECT
public:
    explicit WActiveDrawable(QObject* parent = nullptr);
    ~WActiveDrawable() override;

    // Replaces the command box (deleting the old one) with a new, empty one.
    virtual WCommandBox* setActive();
    WCommandBox* commandBox() const;
    virtual bool hasCommands() const;
    virtual bool hasGotoCommand() const;

    void saveChildren(WXmlSerializer& s) const override;
    bool loadChildren(WXmlSerializer& s) override;

public slots:
    // Runs the box's commands, when there is a box.
    virtual void trigger();

protected:
    void copyContents(const WDrawable* source) override;

private:
    QPointer<WCommandBox> m_commandBox;
};
