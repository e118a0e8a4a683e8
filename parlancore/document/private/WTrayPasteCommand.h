#pragma once
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QUndoCommand>

class WDrawable;
class WTray;

// Puts cells given as XML into a tray, the first in the drop rectangle
// and each further one a little below and to the right; undoing
// takes out what the paste put in.
class WTrayPasteCommand : public QUndoCommand
{
public:
    WTrayPasteCommand(const QString& xml, WTray* tray, const QRect& geometry);
    ~WTrayPasteCommand() override;

    void redo() override;
    void undo() override;

private:
    QString m_xml;
    QPointer<WTray> m_tray;
    QRect m_geometry;
    QList<QPointer<WDrawable>> m_pasted;
};
