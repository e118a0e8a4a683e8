#pragma once
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QUndoCommand>

class WDrawable;
class WStageFrame;

// Pastes drawables given as XML onto a stage frame, the first one at a
// given rectangle; undoing removes what the paste made. The frame is
// found again by its identity, so the command outlives a frame that was
// replaced by a load.
class WStageFramePasteCommand : public QUndoCommand
{
public:
    WStageFramePasteCommand(const QString& xml, WStageFrame* frame, const QRect& geometry,
                            QUndoCommand* parent = nullptr);
    ~WStageFramePasteCommand() override;

    void redo() override;
    void undo() override;

    // What the last redo made (null entries once deleted elsewhere).
    QList<QPointer<WDrawable>> pasted() const { return m_pasted; }

private:
    QString m_xml;
    QPointer<WStageFrame> m_frame;
    QRect m_geometry;
    QList<QPointer<WDrawable>> m_pasted;
};
