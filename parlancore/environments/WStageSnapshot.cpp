/*
 * Moves a stage out of an environment and back: takeAway() records the size and the frame as XML,
 * bringBack() builds a new stage from them. Since bringBack() leaves the snapshot unchanged, it
 * can be used again.
 */
#include "WStageSnapshot.h"

#include "WDrawableFactory.h"
#include "WEnvironment.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WXmlSerializer.h"

#include <QPointer>

bool WStageSnapshot::takeAway(WEnvironment& environment, WBorderLayout::Position position)
{
    WStage* stage = environment.stage(position);
    if (!stage)
        return false;
    // The size and the frame have to be read before removeStageWidget() takes the stage away.
    m_percent = stage->percentSize();
    m_frameXml.clear();
    if (WStageFrame* frame = stage->stageFrame())
        WXmlSerializer::serializeDrawables(m_frameXml, QList<QPointer<WDrawable>>() << frame);
    m_taken = true;
    environment.removeStageWidget(position);
    return true;
}

WStage* WStageSnapshot::bringBack(WEnvironment& environment, WBorderLayout::Position position) const
{
    // With nothing taken before, the stage is returned just as the environment added it.
    WStage* stage = environment.addStageWidget(position);
    if (!stage || !m_taken)
        return stage;
    stage->resizeTo(m_percent, true);
    if (!m_frameXml.isEmpty()) {
        WXmlSerializer s(m_frameXml);
        const QDomElement first = s.firstChildDrawableNode();
        if (!first.isNull()) {
            s.setCurrentNode(first);
            // The factory builds whatever type the XML names. Only a stage frame is put on the
            // stage and then filled from the XML; any other drawable is deleted.
            QPointer<WDrawable> d = WDrawableFactory::instance().constructDrawable(s.loadDrawableType(), stage);
            if (auto* frame = qobject_cast<WStageFrame*>(d.data())) {
                stage->setStageFrame(frame);
                frame->deserialize(s);
            } else {
                delete d.data();
            }
        }
    }
    emit environment.sizeChanged();
    return stage;
}
