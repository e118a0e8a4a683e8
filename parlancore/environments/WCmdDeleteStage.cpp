#include "WCmdDeleteStage.h"

#include "WDrawableFactory.h"
#include "WEnvironment.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WXmlSerializer.h"

#include <QCoreApplication>

namespace nsCmdContainer {

WCmdDeleteStage::WCmdDeleteStage(WEnvironment* environment, WBorderLayout::Position position, QUndoCommand* parent)
    : WUndoCommand(parent), m_environment(environment), m_position(position)
{
    setText(QCoreApplication::translate("WCmdDeleteStage", "Delete stage"));
}

WCmdDeleteStage::~WCmdDeleteStage() = default;

void WCmdDeleteStage::redo()
{
    m_removed = false;
    WStage* stage = m_environment ? m_environment->stage(m_position) : nullptr;
    if (!stage)
        return;
    m_percent = stage->percentSize();
    m_frameXml.clear();
    if (WStageFrame* frame = stage->stageFrame())
        WXmlSerializer::serializeDrawables(m_frameXml, QList<QPointer<WDrawable>>() << frame);
    m_environment->removeStageWidget(m_position);
    m_removed = true;
}

void WCmdDeleteStage::undo()
{
    if (!m_environment || !m_removed)
        return;
    m_removed = false;
    WStage* stage = m_environment->addStageWidget(m_position);
    if (!stage)
        return;
    stage->resizeTo(m_percent, true);
    if (m_frameXml.isEmpty())
        return;
    WXmlSerializer s(m_frameXml);
    const QDomElement first = s.firstChildDrawableNode();
    if (first.isNull())
        return;
    s.setCurrentNode(first);
    QPointer<WDrawable> d = WDrawableFactory::instance().constructDrawable(s.loadDrawableType(), stage);
    if (auto* frame = qobject_cast<WStageFrame*>(d.data())) {
        stage->setStageFrame(frame);
        frame->deserialize(s);
    } else {
        delete d.data();
    }
    emit m_environment->sizeChanged();
}

} // namespace nsCmdContainer
