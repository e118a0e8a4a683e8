/*
 * Takes a snapshot of an environment and its text so that saving does not depend on the live one.
 * The constructor does all the copying; the two methods at the end then only read the copied text.
 */
#include "WFastEnvironmentCopy.h"

#include "WCml.h"
#include "WCmlElementFormattingInfo.h"
#include "WDocumentCmlStore.h"
#include "WDocumentXmlSerializer.h"
#include "WEnvironmentFiles.h"
#include "WLocalWordlistStore.h"
#include "WSubdocument.h"

#include <QVector>

// Exists only when the source's store had a document, so a null pointer means no text. The words
// and their formatting are kept apart from the region's XML and joined again on saving.
struct WFastEnvironmentCopy::Text
{
    WCml cml;
    QVector<WCmlElementFormattingInfo> layer;
    QByteArray region;
};

// The copy takes the source's own document-only state, while the parameter only steers which
// widgets are copied.
WFastEnvironmentCopy::WFastEnvironmentCopy(const WEnvironment& source, bool documentOnly)
    : WEnvironment(source.isDocumentOnly(), nullptr)
{
    setGraphicBrowserSavedPath(source.graphicBrowserSavedPath());
    setDisplaySymbolChooserOnRun(source.displaySymbolChooserOnRun());
    setDisplayGraphicBrowserOnRun(source.displayGraphicBrowserOnRun());
    copyWidgets(source, documentOnly);
    setHomeStackableId(source.homeStackableId());
    copyWordlistStore(source);
    // The copy's desktop rebuilds its pages without their text: the text is
    // copied from the store here, so later edits stay out of it.
    const WDocumentCmlStore* store = WEnvironmentFiles::textStore(const_cast<WEnvironment*>(&source));
    if (store && store->hasDocument()) {
        const WSubdocument* body = WEnvironmentFiles::ensureTextBody(const_cast<WEnvironment*>(&source));
        // Without a text body the region's XML stays empty, but the words and their formatting are
        // still copied.
        m_text.reset(new Text{store->cml(), store->formattingLayer(),
                              body ? WEnvironmentFiles::regionXmlWithoutWords(*body) : QByteArray()});
    }
}

WFastEnvironmentCopy::~WFastEnvironmentCopy() = default;

// The words become XML only here, from the copied members, so that work is not done while copying.
void WFastEnvironmentCopy::saveText(WDocumentXmlSerializer& s) const
{
    if (m_text)
        WEnvironmentFiles::addRegion(m_text->region, WDocumentCmlStore::sectionXml(m_text->cml, m_text->layer), s);
}

QList<QPair<QUuid, QUuid>> WFastEnvironmentCopy::textWordlistEntries() const
{
    return m_text ? m_text->cml.usedWordlistIds() : QList<QPair<QUuid, QUuid>>();
}

// The meta-object code of this class, compiled with it.
#include "moc_WFastEnvironmentCopy.cpp"
