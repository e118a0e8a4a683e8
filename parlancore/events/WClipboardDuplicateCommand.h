#pragma once
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QUndoCommand>
#include <QUuid>

class WDrawable;
class WDrawableWidget;

// Duplicates drawables as one undo step: each copy is made in the same
// container as its original, of the same size and class, moved by an
// offset. Undo deletes the copies; redo makes them again under the same
// identifiers.
class WClipboardDuplicateCommand : public QUndoCommand
{
public:
    WClipboardDuplicateCommand(const QList<WDrawable*>& originals, const QPoint& offset,
                               QUndoCommand* parent = nullptr);
    ~WClipboardDuplicateCommand() override;

    void redo() override;
    void undo() override;

    // The copies the last redo made, in the order of the originals.
    QList<QPointer<WDrawable>> duplicates() const;

private:
    struct Copy
    {
        QUuid container;
        QPointer<WDrawableWidget> widget;
        QString type;
        QString xml;
        QRect geometry;
        QUuid made;
    };
    QList<Copy> m_copies;
};
