#include "WSubdocument.h"
#include "WSubdocumentInternals.h"

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlElementFormattingInfo.h"
#include "WCmlContentElementList.h"
#include "WCmlParser.h"
#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableServices.h"
#include "WListKeeper.h"
#include "WLocalWordlistStore.h"
#include "WAbstractWordlistStore.h"
#include "WServiceRegistry.h"
#include "WSymboliserCredentials.h"
#include "WUuidGenerator.h"
#include "WWordlistEntry.h"
#include "WWordlistGraphicAttachment.h"
#include "WCmlSymbol.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WText.h"

#include <algorithm>
#include <charconv>
#include <memory>

// What a word's symbols are: qualifiers, wordlists, the retext of a range
// into one symbol, and spelling.

using namespace subdocument;

void WSubdocument::toggleQualifiers(int which)
{
    // Directly on the picwords: over the highlight every picword takes the
    // opposite of the first one's state; else the picword at the cursor
    // takes the opposite of its own.
    auto state = [which](const WPicword* w) {
        return which == 0 ? w->seePlurals() == 1 : which == 1 ? w->seeErEst() == 1 : w->seeTense() == 1;
    };
    auto set = [which](WPicword* w, bool on) {
        if (which == 0)
            w->togglePlural(on);
        else if (which == 1)
            w->toggleErEst(on);
        else
            w->toggleTense(on);
    };
    if (isHighlight()) {
        const WDocumentRange r = m_synchroniser->documentRange().normalised();
        if (WSubdocument* holder = pageRegion(r.start().subdocument())) {
            holder->toggleQualifiers(which);
            return;
        }
        WParagraph* paragraph = r.start().paragraph();
        WPicword* picword = r.start().picword();
        WPicword* last = r.end().picword();
        if (!picword)
            return;
        const bool on = !state(picword);
        while (picword) {
            set(picword, on);
            if (picword == last)
                break;
            getNextPicwordInDoc(&paragraph, &picword);
        }
        return;
    }
    if (WPicword* picword = cursorParagraph() >= 0 ? WCursorKeeper::current()->cursorPicword() : nullptr)
        set(picword, !state(picword));
}

void WSubdocument::togglePluralQualifiers()
{
    toggleQualifiers(0);
}

void WSubdocument::toggleErEstQualifiers()
{
    toggleQualifiers(1);
}

void WSubdocument::toggleTenseQualifiers()
{
    toggleQualifiers(2);
}

QString WSubdocument::normalisedWordlistWord(const QString& word)
{
    QString w = word.trimmed().toLower();
    while (!w.isEmpty() && w.front().isPunct())
        w.remove(0, 1);
    while (!w.isEmpty() && w.back().isPunct())
        w.chop(1);
    return w.trimmed().toLower();
}

void WSubdocument::setWordlistStore(WLocalWordlistStore* store)
{
    m_wordlistStore = store;
}

WLocalWordlistStore* WSubdocument::ownWordlistStore() const
{
    if (auto* own = qobject_cast<WLocalWordlistStore*>(m_wordlistStore.data()))
        return own;
    // A region of an environment uses the environment's store, which is
    // the current one while it is active.
    if (WDrawableServices::current().ownedByEnvironment(this))
        if (WListKeeper* keeper = WListKeeper::mgr())
            return keeper->currentWordlistStore();
    return nullptr;
}

bool WSubdocument::syncGetWordlistAttachment(WWordlistGraphicAttachment& attachment, const QString& name) const
{
    // "{wordlist}{entry}{attachment}", 38 characters each.
    if (!name.startsWith(QLatin1Char('{')) || name.size() != 114)
        return false;
    const QUuid wordlist(name.mid(0, 38));
    const QUuid entryId(name.mid(38, 38));
    const QUuid attachmentId(name.mid(76, 38));
    if (wordlist.isNull() || entryId.isNull() || attachmentId.isNull())
        return false;
    auto find = [&](const WWordlistEntry& entry) {
        for (const WWordlistGraphicAttachment& a : entry.customGraphics())
            if (a.uuid() == attachmentId) {
                attachment = a;
                return true;
            }
        return false;
    };
    if (wordlist == QUuid(QStringLiteral("{a4286468-90ee-474c-b778-e4aaf9979ab2}"))) {
        const WListKeeper* keeper = WListKeeper::mgr();
        const auto* own = qobject_cast<const WLocalWordlistStore*>(m_wordlistStore.data());
        const WLocalWordlistStore* store = own ? own : keeper ? keeper->currentWordlistStore() : nullptr;
        if (!store)
            return false;
        for (const WWordlistEntry& entry : store->customWordlist())
            if (entry.uuid() == entryId)
                return find(entry);
        return false;
    }
    WAbstractWordlistStore* store = WServiceRegistry::get<WAbstractWordlistStore>();
    if (!store)
        return false;
    WSymboliserCredentials credentials;
    credentials.setInternalConnection(true);
    WWordlistEntry entry;
    QString error;
    if (!store->getWordlistEntry(credentials, wordlist, entryId, true, entry, error))
        return false;
    return find(entry);
}

QUuid WSubdocument::assignToWordList(WCmlChildObjectList<WCmlSymbol> symbols, QString word)
{
    word = normalisedWordlistWord(word);
    QList<WWordlistGraphicAttachment> attachments;
    for (int i = 0; i < symbols.size(); ++i) {
        WCmlSymbol& symbol = symbols[i];
        if (!symbol.main().startsWith(QLatin1Char('{')))
            continue;
        // A picture of a wordlist entry travels with the new entry; one
        // that cannot be found leaves the symbol as it was.
        WWordlistGraphicAttachment attachment;
        if (!syncGetWordlistAttachment(attachment, symbol.main()))
            continue;
        attachments.append(attachment);
        symbol.setMain(attachment.uuid().toString());
    }
    WLocalWordlistStore* store = ownWordlistStore();
    if (!store)
        return QUuid();
    WWordlistEntry entry(word, QString(), symbols, 0, WUuidGenerator::generateUuid());
    entry.setCustomGraphics(attachments);
    store->addCustomWordlistEntry(entry);
    m_assignedEntries.append(qMakePair(word, entry.uuid()));
    return entry.uuid();
}

bool WSubdocument::removeFromWordList(const QUuid& entryId)
{
    WLocalWordlistStore* store = ownWordlistStore();
    if (!store || entryId.isNull())
        return false;
    for (const WWordlistEntry& entry : store->customWordlist())
        if (entry.uuid() == entryId) {
            const WWordlistEntry copy(entry);
            store->removeCustomWordlistEntry(copy);
            return true;
        }
    return false;
}

void WSubdocument::removeFromWordList(WCmlChildObjectList<WCmlSymbol> symbols, QString word)
{
    Q_UNUSED(symbols);
    // The entry this region added last for the word goes, by its identifier.
    word = normalisedWordlistWord(word);
    for (int i = int(m_assignedEntries.size()) - 1; i >= 0; --i)
        if (m_assignedEntries.at(i).first == word) {
            removeFromWordList(m_assignedEntries.takeAt(i).second);
            return;
        }
}

int WSubdocument::picwordsOfElement(int paragraph, int picword) const
{
    WDocumentCmlStore* store = cmlStore();
    const QList<int> path = wordPath(paragraph, picword);
    if (!store || path.isEmpty())
        return 0;
    if (path.size() != 5)
        return 1;
    const WCmlCS* sentence = sentenceAt(store->cml(), path.at(0), path.at(1));
    const auto* list = sentence && path.at(2) < sentence->elements().size()
        ? dynamic_cast<const WCmlAltList*>(sentence->elements().at(path.at(2)))
        : nullptr;
    if (!list || path.at(3) >= list->alternatives().size())
        return 1;
    return list->alternatives().at(path.at(3)).elements().size();
}

void WSubdocument::runWithRetext(bool on, const std::function<void()>& edit)
{
    const bool was = m_retexting;
    m_retexting = on;
    edit();
    m_retexting = was;
}

void WSubdocument::processF11(const WDocumentRange& given)
{
    setHighlightedRange(WDocumentRange());
    m_f11Range = given;
    WDocumentCmlStore* store = cmlStore();
    if (!given.isValid() || given.start().subdocument() != this || !store)
        return;
    const WDocumentRange range = given.normalised();
    const int p = range.start().paraIndex();
    WParagraph* paragraph = m_paragraphs.value(p);
    if (!paragraph)
        return;
    const WCursorPosition startAt(this, p, range.start().cursorParaIndex());
    const int first = startAt.picwordIndex();
    int last = first;
    if (range.end().paraIndex() == p) {
        const WCursorPosition endAt(this, p, range.end().cursorParaIndex());
        last = endAt.picwordIndex();
        // An end at the very start of the next picword leaves that one out.
        if (last > first && endAt.indexIntoPicword() == 0)
            --last;
    }
    // The paragraph's closing picword is not retexted when it is the empty
    // word typing goes on in; a last word with text is a word like the
    // others (read from a file, or typed without a space after it).
    const QList<QPointer<WPicword>>& shownWords = paragraph->listPicwords();
    if (shownWords.isEmpty() || !shownWords.last() || shownWords.last()->getAllText().isEmpty())
        last = qMin(last, paragraphPicwordCount(p) - 2);
    int wordStart = 0;
    for (int k = 0; k < first && k < paragraph->listPicwords().size(); ++k)
        wordStart += WCursorPosition::picwordLength(paragraph->listPicwords().at(k));
    const auto placeCursorAtStart = [&]() {
        WCursorKeeper::current()->newCursor(WCursorPosition(this, p, wordStart), true, false);
    };
    if (first < 0 || last < first) {
        placeCursorAtStart();
        return;
    }

    WCmlParser local;
    copyParagraphInto(local, store->cml(), p);
    const WCml& cml = local.cml();
    const QList<int> firstPath = wordPath(p, first);
    const QList<int> lastPath = wordPath(p, last);
    if (firstPath.size() < 3 || lastPath.size() < 3 || firstPath.at(1) != lastPath.at(1)) {
        // Words of two sentences are not made one.
        placeCursorAtStart();
        return;
    }
    WCmlCS* sentence = sentenceAt(cml, p, firstPath.at(1));
    const int firstElement = firstPath.at(2);
    const int lastElement = lastPath.at(2);
    if (first == last && firstPath.size() == 5) {
        const auto* list = dynamic_cast<const WCmlAltList*>(sentence->elements().at(firstElement));
        if (list && list->alternatives().at(firstPath.at(3)).elements().size() > 1) {
            // The picword is one word of a phrase with one symbol: the
            // phrase is split into its words first.
            qWarning("Not implemented: F11 on a noun phrase or idiom split into multiple picwords.");
            placeCursorAtStart();
            return;
        }
    }
    // The concepts of every word shown, in order: their symbols stay.
    WCmlChildObjectList<WCmlCC> concepts;
    for (int k = first; k <= last; ++k)
        if (const WCmlCMap* word = wordAt(cml, wordPath(p, k)))
            for (int c = 0; c < word->concepts().size(); ++c)
                concepts.append(word->concepts().at(c));
    const WCmlCMap* firstWord = wordAt(cml, firstPath);
    if (!firstWord)
        return;
    WCmlCMap emptied(*firstWord);
    emptied.setText(QString());
    emptied.setConcepts(concepts);
    // The reading the symboliser gave, and the user's own, preferred and
    // kept when the paragraph is symbolised again.
    WCmlCAlt fromSymboliser;
    fromSymboliser.elements().append(new WCmlCMap(emptied));
    fromSymboliser.setWeight(0);
    WCmlCAlt own;
    own.elements().append(new WCmlCMap(emptied));
    own.setWeight(1);
    own.setPreferred(true);
    own.setProtected(true);
    auto* list = new WCmlAltList;
    list->alternatives().append(fromSymboliser);
    list->alternatives().append(own);
    list->regenIds(true);
    list->clearNodeHash();

    // The element's formatting is that of its first character, over no text.
    WCmlElementFormattingInfo record;
    store->wordFormatting(indexOfPath(firstPath.mid(0, 3)), record);
    WCmlElementFormattingInfo emptiedRecord;
    if (!record.segments().isEmpty())
        emptiedRecord.segments().append(
            WCmlElementFormattingInfo::TextFormattingSegment(record.segments().first().data, QString()));

    for (int e = lastElement; e >= firstElement; --e)
        delete sentence->elements().takeAt(e);
    sentence->elements().insert(firstElement, list);
    // The word retexted keeps its symbols in view, the last word too.
    if (typedInParagraph(m_synchroniser, p))
        forgetTypedWord();
    commit(local, p, firstPath.at(1));
    if (!emptiedRecord.segments().isEmpty()) {
        store->setFormatting(elementOfPath(firstPath.mid(0, 3)), emptiedRecord);
        syncParagraph(p);
    }
    placeCursorAtStart();
}

void WSubdocument::checkSpelling()
{
    // Words still pending check themselves when they are made.
    for (const QPointer<WParagraph>& paragraph : std::as_const(m_paragraphs)) {
        if (!paragraph || paragraph->wordsPending())
            continue;
        for (const QPointer<WPicword>& picword : paragraph->listPicwords())
            if (picword)
                picword->checkSpelling();
    }
}
