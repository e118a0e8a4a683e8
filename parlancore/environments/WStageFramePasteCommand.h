#pragma once
#include <QList>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QUndoCommand>

#include <optional>

class WDrawable;
class WStageFrame;

// Pastes drawables given as XML onto a stage frame, the first one at a
// given rectangle; undoing removes what the paste made. A grid or tray
// pasted as a stackable goes into a new stack of its own at that
// rectangle, since a stage shows stackables only through their stacks. The frame is
// found again by its identity, so the command outlives a frame that was
// replaced by a load.
class WStageFramePasteCommand : public QUndoCommand
{
public:
    WStageFramePasteCommand(const QString& xml, WStageFrame* frame, const QRect& geometry,
                            QUndoCommand* parent = nullptr, bool inNewStack = false);
    ~WStageFramePasteCommand() override;

    void redo() override;
    void undo() override;

    // What the last redo made (null entries once deleted elsewhere).
    QList<QPointer<WDrawable>> pasted() const { return m_pasted; }

private:
    // How the stage showed its frame before a paste that had it fit its
    // strip again, so that undoing the paste shows it as before.
    struct Fit
    {
        QList<QPair<QPointer<WDrawable>, QRect>> places;
        QSize contents;
        int scaleMode = 0;
        QRect frame;
        QRect band;
    };

    QString m_xml;
    QPointer<WStageFrame> m_frame;
    QRect m_geometry;
    bool m_inNewStack = false;
    QList<QPointer<WDrawable>> m_pasted;
    // Set while a redo had the stage fit its strip again.
    std::optional<Fit> m_fitBefore;
};
