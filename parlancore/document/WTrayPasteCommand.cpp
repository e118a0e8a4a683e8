#include "WTrayPasteCommand.h"

#include "WTray.h"
#include "WXmlSerializer.h"

#include <QCoreApplication>

WTrayPasteCommand::WTrayPasteCommand(const QString& xml, WTray* tray, const QRect& geometry)
    : m_xml(xml), m_tray(tray), m_geometry(geometry)
{
    setText(QCoreApplication::translate("WTrayPasteCommand", "Paste"));
}

WTrayPasteCommand::~WTrayPasteCommand() = default;

void WTrayPasteCommand::redo()
{
    m_pasted.clear();
    if (!m_tray)
        return;
    QList<QPointer<WDrawable>> made;
    if (!WXmlSerializer::deserializeDrawables(m_xml, made, m_tray))
        return;
    QPoint offset = m_geometry.topLeft();
    for (const QPointer<WDrawable>& d : std::as_const(made)) {
        if (!d)
            continue;
        if (!m_geometry.isNull()) {
            d->moveTo(offset);
            offset += QPoint(10, 10);
        }
        m_tray->addChildContainer(d);
        m_pasted.append(d);
    }
    m_tray->damage();
}

void WTrayPasteCommand::undo()
{
    for (const QPointer<WDrawable>& d : std::as_const(m_pasted))
        delete d.data();
    m_pasted.clear();
    if (m_tray)
        m_tray->damage();
}
