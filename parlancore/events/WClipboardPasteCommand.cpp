/*
 * Pastes clipboard XML into a subdocument's stored text and undoes this by restoring a snapshot of
 * the whole store. The constructor records the subdocument's identifier and the cursor place;
 * redo() takes the snapshot, inserts the content, brings the subdocument in line with the store
 * and moves the cursor. undo() acts only when the last redo() succeeded, which m_pasted records.
 */
#include "WClipboardPasteCommand.h"

#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WDocumentCmlStore.h"
#include "WDrawableFactory.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSubdocument.h"

#include <QCoreApplication>
#include <QDomDocument>

WClipboardPasteCommand::WClipboardPasteCommand(WSubdocument* subdocument, const QString& contentXml,
                                               QUndoCommand* parent)
    : QUndoCommand(parent), m_xml(contentXml)
{
    setText(QCoreApplication::translate("WClipboardPasteCommand", "Paste"));
    if (subdocument)
        m_subdocument = subdocument->guid();
    if (const WCursorManager* cursor = WCursorManager::mgr()) {
        const WCursorPosition& position = cursor->cursorPosition();
        // The cursor counts only if it lies in the subdocument being pasted into; a place in
        // another text would mean nothing here.
        if (position.isValid() && position.subdocument() == subdocument) {
            m_paragraph = position.paraIndex();
            m_character = position.cursorParaIndex();
        }
    }
}

WClipboardPasteCommand::~WClipboardPasteCommand() = default;

WSubdocument* WClipboardPasteCommand::target() const
{
    // Looked up on each use, so the command holds no pointer that could outlive the subdocument.
    // The cast gives null if the identifier belongs to another class.
    return qobject_cast<WSubdocument*>(WDrawableFactory::instance().getDrawableByGUID(m_subdocument).data());
}

void WClipboardPasteCommand::redo()
{
    // Cleared first, so that every early return below leaves undo() with nothing to do.
    m_pasted = false;
    WSubdocument* subdocument = target();
    WDocumentCmlStore* store = subdocument ? subdocument->cmlStore() : nullptr;
    if (!store || m_paragraph < 0)
        return;
    const WCursorPosition position(subdocument, m_paragraph, m_character);
    const int picword = position.picwordIndex();
    const QList<int> path = subdocument->wordPath(m_paragraph, picword);
    QDomDocument clip;
    if (path.isEmpty() || !clip.setContent(m_xml))
        return;
    const QDomElement root = clip.documentElement();
    if (root.tagName() != QLatin1String("pk_clipboard_data"))
        return;
    QDomDocument before;
    QDomElement beforeRoot = before.createElement(QStringLiteral("document"));
    before.appendChild(beforeRoot);
    // The snapshot must be taken before insertClipboardXml() changes the store.
    store->toXml(beforeRoot);
    QList<int> last;
    int lastLength = 0;
    if (!store->insertClipboardXml(root, path, position.indexIntoPicword(), true, &last, &lastLength))
        return;
    // An indent of -1 writes the XML without added whitespace, so formatting does not slip into
    // the restored content.
    m_before = before.toString(-1);
    m_pasted = true;
    subdocument->syncWithStore();
    // The cursor goes to the end of the last pasted word.
    int character = lastLength;
    const QList<WParagraph*> paragraphs = subdocument->listParagraphs();
    if (last.size() >= 3 && last.at(0) < paragraphs.size() && paragraphs.at(last.at(0))) {
        const auto& picwords = paragraphs.at(last.at(0))->listPicwords();
        // lastLength counts within the last pasted word, while placeCursor() is given a position
        // in the paragraph, so the lengths of the preceding picwords are added. With lengths 5, 1
        // and 4, a match on the third and a lastLength of 4 give 6 + 4 = 10.
        int before = 0;
        for (int i = 0; i < picwords.size(); ++i) {
            // Only the first three path entries are compared, as wordPath() may return a longer
            // path than the one insertClipboardXml() reported.
            if (subdocument->wordPath(last.at(0), i).mid(0, 3) == last) {
                character += before;
                break;
            }
            before += WCursorPosition::picwordLength(picwords.at(i));
        }
        subdocument->placeCursor(last.at(0), character);
    }
}

void WClipboardPasteCommand::undo()
{
    WSubdocument* subdocument = target();
    WDocumentCmlStore* store = subdocument ? subdocument->cmlStore() : nullptr;
    if (!store || !m_pasted)
        return;
    QDomDocument before;
    if (!before.setContent(m_before))
        return;
    // Replaces the whole store, so it relies on later changes having been undone first, as an undo
    // stack does. The sync must come before placeCursor(), whose recorded position belongs to the
    // restored text.
    store->fromXml(before.documentElement());
    subdocument->syncWithStore();
    subdocument->placeCursor(m_paragraph, m_character);
}
