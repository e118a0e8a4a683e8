#include "WStageFramePasteCommand.h"

#include "WAbstractStackable.h"
#include "WDrawableStack.h"
#include "WStageFrame.h"
#include "WXmlSerializer.h"

#include <QCoreApplication>

WStageFramePasteCommand::WStageFramePasteCommand(const QString& xml, WStageFrame* frame, const QRect& geometry,
                                                 QUndoCommand* parent, bool inNewStack)
    : QUndoCommand(parent), m_xml(xml), m_frame(frame), m_geometry(geometry), m_inNewStack(inNewStack)
{
    setText(QCoreApplication::translate("WStageFramePasteCommand", "Paste"));
}

WStageFramePasteCommand::~WStageFramePasteCommand() = default;

void WStageFramePasteCommand::redo()
{
    m_pasted.clear();
    if (!m_frame)
        return;
    QList<QPointer<WDrawable>> made;
    WXmlSerializer::deserializeDrawables(m_xml, made, m_frame);
    bool first = true;
    for (const QPointer<WDrawable>& d : std::as_const(made)) {
        if (!d)
            continue;
        if (first && m_geometry.isValid())
            d->setGeometry(m_geometry);
        auto* stackable = first && m_inNewStack ? qobject_cast<WAbstractStackable*>(d.data()) : nullptr;
        first = false;
        if (stackable) {
            auto* stack = new WDrawableStack(m_frame);
            stack->setGeometry(stackable->geometry());
            m_frame->addChildContainer(stack);
            stack->addDrawable(stackable);
            m_pasted.append(stack);
            continue;
        }
        m_frame->addChildContainer(d);
        m_pasted.append(d);
    }
    m_frame->keepStackablesInView();
    m_frame->damage();
}

void WStageFramePasteCommand::undo()
{
    for (const QPointer<WDrawable>& d : std::as_const(m_pasted))
        delete d.data();
    m_pasted.clear();
    if (m_frame) {
        m_frame->recalculateEffectiveRect();
        m_frame->damage();
    }
}
