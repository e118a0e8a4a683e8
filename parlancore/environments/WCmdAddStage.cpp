#include "WCmdAddStage.h"

#include "WDrawableFactory.h"
#include "WEnvironment.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WXmlSerializer.h"

#include <QCoreApplication>

namespace nsCmdContainer {

WCmdAddStage::WCmdAddStage(WEnvironment* environment, WBorderLayout::Position position, QUndoCommand* parent)
    : WUndoCommand(parent), m_environment(environment), m_position(position)
{
    setText(QCoreApplication::translate("WCmdAddStage", "Add stage"));
}

WCmdAddStage::~WCmdAddStage() = default;

void WCmdAddStage::redo()
{
    m_added = false;
    if (!m_environment || m_environment->stage(m_position))
        return;
    WStage* stage = m_environment->addStageWidget(m_position);
    m_added = stage != nullptr;
    if (!stage || m_frameXml.isEmpty())
        return;
    // A stage taken away by undo comes back as it was.
    stage->resizeTo(m_percent, true);
    WXmlSerializer s(m_frameXml);
    const QDomElement first = s.firstChildDrawableNode();
    if (!first.isNull()) {
        s.setCurrentNode(first);
        QPointer<WDrawable> d = WDrawableFactory::instance().constructDrawable(s.loadDrawableType(), stage);
        if (auto* frame = qobject_cast<WStageFrame*>(d.data())) {
            stage->setStageFrame(frame);
            frame->deserialize(s);
        } else {
            delete d.data();
        }
    }
    emit m_environment->sizeChanged();
}

void WCmdAddStage::undo()
{
    WStage* stage = m_environment && m_added ? m_environment->stage(m_position) : nullptr;
    m_added = false;
    if (!stage)
        return;
    m_percent = stage->percentSize();
    m_frameXml.clear();
    if (WStageFrame* frame = stage->stageFrame())
        WXmlSerializer::serializeDrawables(m_frameXml, QList<QPointer<WDrawable>>() << frame);
    m_environment->removeStageWidget(m_position);
}

} // namespace nsCmdContainer
