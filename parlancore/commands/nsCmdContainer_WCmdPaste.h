#pragma once
#include "WCmdCreate.h"

#include <QPoint>
#include <QString>

// The file carries the namespace in its name, as nsCmdContainer_WCmdDelete.h
// does: the two container commands share their class names with text
// commands.
namespace nsCmdContainer {

// Pastes or drops the drawables saved as XML into a container: the first
// of them, moved to the position. Undo removes it; redo brings it back
// with the same identifier.
class WCmdPaste : public WCmdCreate
{
public:
    WCmdPaste(const QString& xml, WDrawable* container, const QPoint& position);
    ~WCmdPaste() override;

    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdPaste"); }

protected:
    WDrawable* createDrawable() override;

private:
    QString m_xml;
    QPoint m_position;
};

} // namespace nsCmdContainer
