#pragma once
#include "WParagraphSnapshot.h"
#include "WCursorPosition.h"
#include "WSubdocumentUndoCommand.h"

#include <QList>
#include <QString>
#include <QUuid>

namespace nsCmdSubdocument {

// A picture the user dropped on a word becomes the word's symbol. The first
// redo adds a custom wordlist entry for the word with that picture and gives
// the word a new reading, shown and kept through later symbolisation, in
// front of the one it had. Undo puts the text back exactly as it was and a
// later redo exactly as the first redo left it (saved copies of the text);
// the entry stays in the wordlist and the picture known to the store, so
// the heavy work is done once.
class WCmdReplaceSymbol : public WSubdocumentUndoCommand
{
public:
    // position: the start of the word's picword; xml: the dropped drawables
    // as the XML serializer writes them (the first must be a picture).
    WCmdReplaceSymbol(const WCursorPosition& position, const QString& xml, QUndoCommand* parent = nullptr);
    ~WCmdReplaceSymbol() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdReplaceSymbol"); }

    // Whether the first redo gave the word its new reading.
    bool isDone() const { return m_done; }
    // The wordlist entry the first redo added (null when none was).
    QUuid entry() const { return m_entry; }
    // The word as the wordlist entry holds it.
    QString word() const { return m_word; }
    // The reading shown before and the one the picture gave, by their hashes.
    const QList<unsigned int>& oldAlternative() const { return m_oldAlternative; }
    const QList<unsigned int>& newAlternative() const { return m_newAlternative; }

    // The picture of the drop: the file of its first drawable when that is
    // a picture, else empty.
    static QString droppedPicture(const QString& xml);
    // The word a wordlist entry keeps for a text: lower case without the
    // punctuation at either end; a text of punctuation only stays as it is.
    static QString wordlistWord(const QString& text);

private:
    bool firstRedo();

    WCursorPosition m_position;
    QString m_xml;
    QUuid m_subdocument;
    // Paragraph, sentence and element of the word's element in the CML.
    QList<int> m_element;
    bool m_done = false;
    QList<unsigned int> m_oldAlternative;
    QList<unsigned int> m_newAlternative;
    WParagraphSnapshot m_before;
    WParagraphSnapshot m_after;
    QUuid m_entry;
    QString m_word;
};

} // namespace nsCmdSubdocument
