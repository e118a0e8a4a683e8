#pragma once
#include <QString>
#include <QUndoCommand>
#include <QUuid>

class WSubdocument;

// Pastes copied text (its CML and formatting) at the cursor of a text
// region as one undo step; the cursor goes to the end of what was pasted.
// Undo puts the region's document back as it was before.
class WClipboardPasteCommand : public QUndoCommand
{
public:
    WClipboardPasteCommand(WSubdocument* subdocument, const QString& contentXml, QUndoCommand* parent = nullptr);
    ~WClipboardPasteCommand() override;

    void redo() override;
    void undo() override;

    // Whether the last redo pasted anything.
    bool pasted() const { return m_pasted; }

private:
    WSubdocument* target() const;

    QUuid m_subdocument;
    QString m_xml;
    int m_paragraph = -1;
    int m_character = -1;
    QString m_before;
    bool m_pasted = false;
};
