#include "WSubdocument.h"
#include "WSubdocumentInternals.h"

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlParser.h"
#include "WCreateDetails.h"
#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WParagraph.h"
#include "WXmlSerializer.h"
#include "WPicword.h"
#include "WText.h"

#include <QDomElement>
#include <QScopeGuard>

#include <algorithm>
#include <charconv>
#include <memory>

// Saving and loading the text region, and copying it.

using namespace subdocument;

void WSubdocument::saveData(WXmlSerializer& s) const
{
    s.addDataItem(QStringLiteral("LeadingH"), horzLeading());
    s.addDataItem(QStringLiteral("LeadingV"), vertLeading());
    s.addDataItem(QStringLiteral("DocumentWidth"), documentWidth());
    s.addDataItem(QStringLiteral("SizingType"), sizingType());
    s.addDataItem(QStringLiteral("AcceptsText"), m_acceptsText);
    s.addDataItem(QStringLiteral("ClickAction"), m_clickAction);
    s.addDataItem(QStringLiteral("AvailableHt"), availableHeight());
    s.addDataItem(QStringLiteral("SeePlurals"), seePlurals());
    s.addDataItem(QStringLiteral("SeeTense"), seeTense());
    s.addDataItem(QStringLiteral("SeeErEst"), seeErEst());
    s.addDataItem(QStringLiteral("LeadingIP"), m_ipLeading);
    s.addDataItem(QStringLiteral("DropGrSz"), dropInGrSize());
    s.addDataItem(QStringLiteral("seeSyms"), seeSymbols());
    s.addDataItem(QStringLiteral("seeInCol"), seeInColor());
    s.addDataItem(QStringLiteral("skin"), skinTone());
    s.addDataItem(QStringLiteral("lineCol"), symbolLineColour());
    s.addDataItem(QStringLiteral("allowWrapables"), allowWrapables());
    s.addDataItem(QStringLiteral("contentsSize"), QSize(m_contentsWidth, m_contentsHeight));
    s.addDataItem(QStringLiteral("seePronoun"), seePronouns());
    s.addDataItem(QStringLiteral("seeDims"), seeDims());
    s.addDataItem(QStringLiteral("seeDemos"), seeDemos());
}

bool WSubdocument::loadData(WXmlSerializer& s)
{
    // The first seven items are a chain: after a missing one the rest of
    // the seven keep their values.
    int leadingH = horzLeading(), leadingV = vertLeading(), width = documentWidth(), sizing = sizingType();
    int available = availableHeight();
    bool ok = s.loadDataItem(QStringLiteral("LeadingH"), leadingH);
    if (ok)
        setHorzLeading(leadingH);
    ok = ok && s.loadDataItem(QStringLiteral("LeadingV"), leadingV);
    if (ok)
        setVertLeading(leadingV);
    ok = ok && s.loadDataItem(QStringLiteral("DocumentWidth"), width);
    if (ok)
        setDocumentWidth(width);
    ok = ok && s.loadDataItem(QStringLiteral("SizingType"), sizing);
    if (ok)
        WAbstractSubdocument::setSizingType(sizing);
    ok = ok && s.loadDataItem(QStringLiteral("AcceptsText"), m_acceptsText);
    ok = ok && s.loadDataItem(QStringLiteral("ClickAction"), m_clickAction);
    ok = ok && s.loadDataItem(QStringLiteral("AvailableHt"), available);
    if (ok)
        setAvailableHeight(available);
    // The rest is always read; a missing item keeps its value.
    auto flag = [&](const char* key, bool current, void (WAbstractSubdocument::*set)(bool)) {
        bool value = current;
        const bool found = s.loadDataItem(QString::fromLatin1(key), value);
        if (found)
            (this->*set)(value);
        return found;
    };
    ok = flag("SeePlurals", seePlurals(), &WAbstractSubdocument::setSeePlurals) && ok;
    ok = flag("SeeTense", seeTense(), &WAbstractSubdocument::setSeeTense) && ok;
    ok = flag("SeeErEst", seeErEst(), &WAbstractSubdocument::setSeeErEst) && ok;
    ok = s.loadDataItem(QStringLiteral("LeadingIP"), m_ipLeading) && ok;
    int drop = dropInGrSize();
    if (s.loadDataItem(QStringLiteral("DropGrSz"), drop))
        setDropInGrSize(drop);
    else
        ok = false;
    ok = flag("seeSyms", seeSymbols(), &WAbstractSubdocument::setSeeSymbols) && ok;
    ok = flag("seeInCol", seeInColor(), &WAbstractSubdocument::setSeeInColor) && ok;
    int skin = skinTone();
    if (s.loadDataItem(QStringLiteral("skin"), skin))
        setSkinTone(skin);
    else
        ok = false;
    QColor line = symbolLineColour();
    if (s.loadDataItem(QStringLiteral("lineCol"), line))
        setSymbolLineColour(line);
    else
        ok = false;
    ok = flag("allowWrapables", allowWrapables(), &WAbstractSubdocument::setAllowWrapables) && ok;
    QSize contents(m_contentsWidth, m_contentsHeight);
    if (s.loadDataItem(QStringLiteral("contentsSize"), contents)) {
        m_contentsWidth = contents.width();
        m_contentsHeight = contents.height();
    } else {
        ok = false;
    }
    // Written by later versions only: read when there, never a failure.
    flag("seePronoun", seePronouns(), &WAbstractSubdocument::setSeePronouns);
    flag("seeDims", seeDims(), &WAbstractSubdocument::setSeeDims);
    flag("seeDemos", seeDemos(), &WAbstractSubdocument::setSeeDemos);
    emit propertyChanged();
    return ok;
}

void WSubdocument::saveChildren(WXmlSerializer& s) const
{
    // The words as the document's CML, then each paragraph's settings.
    const QDomElement node = s.currentNode();
    QDomElement cml = s.addSubtag(QStringLiteral("cmlData"));
    // An archive takes the words straight as XML; plain XML (the
    // clipboard) builds them.
    if (const WDocumentCmlStore* store = cmlStore())
        if (!store->hasDocument() || !s.addXmlChildren(cml, store->sectionXml()))
            store->toXml(cml);
    s.setCurrentNode(node);
    // A paragraph whose words wait off the page makes them to tell the
    // hang it lays out with, and lets them go again straight after: kept
    // until the next layout, a long document's save (and each auto-save)
    // would hold the words of every page at once.
    auto* self = const_cast<WSubdocument*>(this);
    for (int i = 0; i < m_paragraphs.size(); ++i) {
        const WParagraph* p = m_paragraphs.at(i);
        if (!p)
            continue;
        const bool pending = p->wordsPending();
        p->saveData(s);
        if (pending && !p->wordsPending())
            self->releaseParagraph(i);
    }
    s.setCurrentNode(node);
}

bool WSubdocument::loadChildren(WXmlSerializer& s)
{
    const QDomElement node = s.currentNode();
    const QDomElement cml = node.firstChildElement(QStringLiteral("cmlData"));
    WDocumentCmlStore* store = cmlStore();
    if (cml.isNull() || !store)
        return false;
    // The words read are finished, whatever was typed here before.
    if (typedWordDocument() == m_synchroniser)
        forgetTypedWord();
    // Kept out of the DOM by an archive's load, the words are read straight
    // from their XML.
    const QByteArray kept = s.keptXml(cml);
    // Followed once, when the whole document is in (the store reports
    // every paragraph going and coming as it takes it).
    bool ok = false;
    {
        m_readingWords = true;
        const auto followed = qScopeGuard([this] { m_readingWords = false; });
        ok = kept.isEmpty() ? store->fromXml(cml) : store->fromSectionXml(kept);
    }
    {
        // The keys of the paragraphs off the first page are made once it
        // is shown, a few paragraphs at a time.
        m_leaveKeysForLater = true;
        const auto done = qScopeGuard([this] { m_leaveKeysForLater = false; });
        syncWithStore();
    }
    if (m_keysLater)
        makeKeysLaterInTurns();
    QList<QDomElement> settings;
    for (QDomElement e = node.firstChildElement(QStringLiteral("paraData")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("paraData")))
        settings.append(e);
    if (settings.size() >= m_paragraphs.size()) {
        for (int i = 0; i < m_paragraphs.size(); ++i) {
            if (!m_paragraphs.at(i) || isStandIn(m_paragraphs.at(i)))
                continue;
            // A paragraph reads its settings from the "paraData" under the
            // serializer's current node.
            QDomElement holder = s.document().createElement(QStringLiteral("paragraph"));
            holder.appendChild(settings.at(i).cloneNode(true));
            s.setCurrentNode(holder);
            m_paragraphs.at(i)->loadData(s);
        }
    }
    s.setCurrentNode(node);
    return ok;
}

void WSubdocument::makeKeysLaterInTurns()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            // About as long as a few paragraphs' layout each turn.
            if (!makeKeysLeftForLater(48))
                makeKeysLaterInTurns();
        },
        Qt::QueuedConnection);
}

void WSubdocument::finalizeLoad()
{
    WCreateDetails d = WCursorKeeper::current()->createDetails();
    d.showSymbols = seeSymbols();
    WCursorKeeper::current()->setCreateDetails(d);
    setLoadedFromFile(true);
    if (WDocumentCmlStore* store = cmlStore()) {
        // The symbols of the words shown are asked for first; those of the
        // paragraphs whose words wait off the first page after it is shown.
        QList<int> shown;
        for (int p = 0; p < m_paragraphs.size(); ++p)
            if (!m_paragraphs.at(p) || !m_paragraphs.at(p)->wordsPending())
                shown.append(p);
        store->reloadAllSymbols(shown);
    }
    // Read in and followed already (loadChildren), the words are not
    // compared again.
    if (!inStepWithStore())
        syncWithStore();
}

void WSubdocument::copyContents(const WDrawable* source)
{
    WAbstractSubdocument::copyContents(source);
    const auto* other = qobject_cast<const WSubdocument*>(source);
    if (!other)
        return;
    WAbstractSubdocument::setSizingType(other->sizingType());
    setHorzLeading(other->horzLeading());
    setVertLeading(other->vertLeading());
    m_clickAction = other->m_clickAction;
    m_acceptsText = other->m_acceptsText;
    setAvailableHeight(other->availableHeight());
    setSeePlurals(other->seePlurals());
    setSeeTense(other->seeTense());
    setSeeErEst(other->seeErEst());
    setSeePronouns(other->seePronouns());
    setSeeDims(other->seeDims());
    setSeeDemos(other->seeDemos());
    setSeeInColor(other->seeInColor());
    setSeeSymbols(other->seeSymbols());
    m_ipLeading = other->m_ipLeading;
    setDocumentWidth(other->documentWidth());
    m_contentsWidth = other->m_contentsWidth;
    m_contentsHeight = other->m_contentsHeight;
    setDropInGrSize(other->dropInGrSize());
    setSymbolLineColour(other->symbolLineColour());
    setSkinTone(other->skinTone());
    setAllowWrapables(other->allowWrapables());
    m_acceptTabs = other->m_acceptTabs;
}

void WSubdocument::copyChildren(const WDrawable* source)
{
    const auto* other = qobject_cast<const WSubdocument*>(source);
    WDocumentCmlStore* store = cmlStore();
    if (!other || !other->cmlStore() || !store)
        return;
    // The copy's words are its own: the store takes a copy of the other's
    // CML and formatting, and the paragraphs follow it with their settings.
    store->clear();
    store->fromStore(*other->cmlStore(), false);
    syncWithStore();
    for (int i = 0; i < m_paragraphs.size() && i < other->m_paragraphs.size(); ++i) {
        WParagraph* to = m_paragraphs.at(i);
        const WParagraph* from = other->m_paragraphs.at(i);
        if (!to || !from || isStandIn(to))
            continue;
        to->setHorzLeading(from->horzLeadingFromBase(), true);
        to->setVertLeading(from->vertLeadingFromBase(), true);
        to->setTabColumns(from->tabColumns());
        to->setTextOnTop(from->textOnTop());
        to->setAlign(from->align());
        to->setIndent(from->indent());
        to->setBullet(from->bullet());
    }
}
