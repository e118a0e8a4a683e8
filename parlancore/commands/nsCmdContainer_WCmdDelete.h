#pragma once
#include "WDeletedLinks.h"
#include "WUndoCommand.h"

#include <QString>
#include <QUuid>

class WDrawable;

// The file carries the namespace in its name: the text command of the same
// class name (nsCmdSubdocument::WCmdDelete) has WCmdDelete.h.
namespace nsCmdContainer {

// Deletes a drawable from its container. Redo saves it as XML first, and
// undo reads that copy back into the same container, with the same
// identifier, selected. A drawable in no container is left alone. Links of
// other cells to a grid or tray that goes with it are taken out with it and
// come back on undo.
class WCmdDelete : public WUndoCommand
{
public:
    explicit WCmdDelete(WDrawable* drawable, QUndoCommand* parent = nullptr);
    ~WCmdDelete() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdDelete"); }

private:
    QUuid m_drawable;
    QUuid m_parent;
    QString m_xml;

protected:
    WDeletedLinks m_links;
};

} // namespace nsCmdContainer
