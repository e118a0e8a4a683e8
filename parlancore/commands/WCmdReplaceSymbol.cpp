#include "WCmdReplaceSymbol.h"

#include "WCml.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlSymbol.h"
#include "WDocumentCmlStore.h"
#include "WGraphic.h"
#include "WLocalWordlistStore.h"
#include "WPicword.h"
#include "WResourceCache.h"
#include "WServiceRegistry.h"
#include "WSubdocument.h"
#include "WUuidGenerator.h"
#include "WWordlistEntry.h"
#include "WWordlistGraphicAttachment.h"
#include "WXmlSerializer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace nsCmdSubdocument {

namespace {
// The identifier a document file names its own entries by; picture names
// of their attachments are "{list}{entry}{attachment}".
const QUuid& customWordlistId()
{
    static const QUuid id(QStringLiteral("{a4286468-90ee-474c-b778-e4aaf9979ab2}"));
    return id;
}

WWordlistGraphicAttachment::Type attachmentType(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("gif"))
        return WWordlistGraphicAttachment::GIF;
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return WWordlistGraphicAttachment::JPEG;
    if (suffix == QLatin1String("svg") || suffix == QLatin1String("svgz"))
        return WWordlistGraphicAttachment::SVG;
    return WWordlistGraphicAttachment::PNG;
}
} // namespace

WCmdReplaceSymbol::WCmdReplaceSymbol(const WCursorPosition& position, const QString& xml, QUndoCommand* parent)
    : WSubdocumentUndoCommand(parent), m_position(position), m_xml(xml),
      m_subdocument(masterIdOf(subdocumentOf(position)))
{
    setCanMerge(false);
}

WCmdReplaceSymbol::~WCmdReplaceSymbol() = default;

QString WCmdReplaceSymbol::droppedPicture(const QString& xml)
{
    QList<QPointer<WDrawable>> drawables;
    QString path;
    if (WXmlSerializer::deserializeDrawables(xml, drawables, nullptr) && !drawables.isEmpty())
        if (auto* picture = qobject_cast<WGraphic*>(drawables.first().data()))
            path = picture->filename();
    for (const QPointer<WDrawable>& d : std::as_const(drawables))
        delete d.data();
    return path;
}

QString WCmdReplaceSymbol::wordlistWord(const QString& text)
{
    QString word = text.toLower();
    while (!word.isEmpty() && word.front().isPunct())
        word.remove(0, 1);
    while (!word.isEmpty() && word.back().isPunct())
        word.chop(1);
    return word.isEmpty() ? text : word;
}

void WCmdReplaceSymbol::redo()
{
    WSubdocument* subdocument = subdocumentById(m_subdocument);
    WDocumentCmlStore* store = subdocument ? subdocument->cmlStore() : nullptr;
    if (!store)
        return;
    restoreCreateDetails();
    if (m_done) {
        m_after.restore(*subdocument, m_before.count(), false);
        return;
    }
    // Only the word's paragraph changes.
    const int paragraphs = WParagraphSnapshot::paragraphCount(*subdocument);
    m_before.take(*subdocument, qMax(0, m_position.paraIndex()), 1);
    m_done = m_before.isValid() && firstRedo();
    if (m_done)
        m_after.takeAfter(*subdocument, m_before, paragraphs);
    else
        setObsolete(true); // a drop that gave the word nothing is no step
}

void WCmdReplaceSymbol::undo()
{
    // The text as it was, exactly; the word's picture stays known to the
    // store and the entry stays in the wordlist, so a redo finds them.
    WSubdocument* subdocument = subdocumentById(m_subdocument);
    if (subdocument && m_done)
        m_before.restore(*subdocument, m_after.count(), false);
    restoreCreateDetails();
}

bool WCmdReplaceSymbol::firstRedo()
{
    WSubdocument* subdocument = subdocumentById(m_subdocument);
    WDocumentCmlStore* store = subdocument->cmlStore();
    m_position.clearCache();
    const WPicword* picword = m_position.picword();
    const int picwordIndex = m_position.picwordIndex();
    if (!picword || picwordIndex < 0)
        return false;
    const QList<int> path = subdocument->wordPath(m_position.paraIndex(), picwordIndex);
    const WCmlParserIndex wordIndex = subdocument->indexOfPath(path);
    const auto* map = dynamic_cast<const WCmlCMap*>(store->element(wordIndex));
    const QString picture = droppedPicture(m_xml);
    if (path.size() < 3 || !map || picture.isEmpty())
        return false;
    m_word = wordlistWord(map->text());

    // The picture in the entry and in the document: a picture of the
    // marked folders by its encoded path; any other travels inside the
    // entry, and the document names it through the entry.
    WCmlSymbol symbol = picword->cmlSymbols().isEmpty() ? WCmlSymbol() : picword->cmlSymbols().first();
    WCmlSymbol entrySymbol = symbol;
    const QString encoded = WResourceCache::encodeGraphicPath(picture, true);
    const QUuid entryId = WUuidGenerator::generateUuid();
    WLocalWordlistStore* wordlists = subdocument->ownWordlistStore();
    // The entry is named through the store's own private wordlist, as
    // every own entry of an open document is: a save writes the entries
    // so named into the file (under the fixed custom identifier), and a
    // symbolisation finds them there. The fixed identifier stands only
    // for a store that has no private wordlist.
    const QUuid source = wordlists && !wordlists->evanescentWordlistId().isNull() ? wordlists->evanescentWordlistId()
                                                                                 : customWordlistId();
    QList<WWordlistGraphicAttachment> attachments;
    if (encoded == QDir::fromNativeSeparators(picture) && wordlists) {
        QFile file(picture);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const WWordlistGraphicAttachment attachment(file.readAll(), attachmentType(picture));
        attachments.append(attachment);
        entrySymbol.setMain(attachment.uuid().toString());
        symbol.setMain(source.toString() + entryId.toString() + attachment.uuid().toString());
        // Shown at once, whichever store keeps the entry; a document read
        // again later finds it through its wordlist choice.
        if (WResourceCache* cache = WServiceRegistry::get<WResourceCache>())
            cache->addToCache(symbol.main(), attachment);
    } else {
        entrySymbol.setMain(encoded);
        symbol.setMain(encoded);
    }
    WCmlCC code;
    code.setBaseWord(m_word);
    code.setPos(QStringLiteral("WLWORD"));
    code.setWordlistSource(source);
    code.setLanguage(WCml::DISABLED);
    if (wordlists) {
        WCmlChildObjectList<WCmlSymbol> entrySymbols;
        entrySymbols.append(entrySymbol);
        WWordlistEntry entry(m_word, QString(), entrySymbols, 0, entryId);
        entry.setCustomGraphics(attachments);
        wordlists->addCustomWordlistEntry(entry);
        m_entry = entryId;
        code.setWordlistEntry(entryId);
    }
    WCmlSymbolList symbols;
    symbols.append(symbol);
    if (!store->replaceWordSymbol(wordIndex, code, symbols, &m_oldAlternative, &m_newAlternative))
        return false;
    m_element = path.mid(0, 3);
    return true;
}

} // namespace nsCmdSubdocument
