#pragma once
#include "WUndoCommand.h"

class WDrawable;

namespace nsCmdContainer {

// The base of the commands that make a drawable in a container. The first
// redo makes it; undo saves it as XML and removes it; every later redo
// rebuilds it from that copy, so it keeps its identifier and whatever was
// done to it in between.
class WCmdCreate : public WUndoCommand
{
public:
    explicit WCmdCreate(WDrawable* container);
    ~WCmdCreate() override;

    void redo() override;
    void undo() override;

    QUuid createdId() const { return m_created; }

protected:
    // Makes the new drawable (null when nothing can be made).
    virtual WDrawable* createDrawable() = 0;
    virtual void deleteDrawable(WDrawable* drawable);
    // Wires the new or rebuilt drawable into its container and selects it.
    virtual void finalizeCreation(WDrawable* drawable);

    WDrawable* container() const;
    void setSelect(bool on) { m_select = on; }
    bool select() const { return m_select; }

private:
    QUuid m_created;
    QUuid m_container;
    QString m_saved;
    bool m_select = true;
};

} // namespace nsCmdContainer
