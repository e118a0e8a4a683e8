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
    bool first = true;
    for (const QPointer<WDrawable>& d : std::as_const(made)) {
        if (!d)
            continue;
        if (!m_geometry.isNull()) {
            // The first cell fills the rectangle it was dropped on; a cell
            // keeping its own size could stand out of the tray or hide
            // behind it.
            if (first && m_geometry.isValid())
                d->setGeometry(m_geometry);
            else
                d->moveTo(offset);
            offset += QPoint(10, 10);
        }
        first = false;
        m_tray->addChildContainer(d);
        // A cell read from XML starts hidden, as any child made after its
        // parent was shown.
        d->setVisible(true);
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
