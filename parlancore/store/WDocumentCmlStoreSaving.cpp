/*
 * Writes the held document out and takes a loaded one in, as a DOM tree or as the bytes of a text
 * section. Each form carries the tree together with a formatting layer, one record per element,
 * paired by position alone. Both loading paths read into a separate parser first and meet in
 * adoptLoaded, which mends the records and then hands the tree over, so a failed read leaves the
 * store as it was. fromStore copies from another store instead, and afterwards brings clients and
 * formatting into step with the tree.
 */
#include "WDocumentCmlStore.h"
#include "WDocumentCmlStoreInternals.h"

#include "parlancore.h"
#include "WAbstractSubdocument.h"
#include "WCallStack.h"
#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCMap.h"
#include "WCmlContentElementList.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlSymbol.h"
#include "WLogger.h"
#include "WTextSectionXml.h"
#include "WTracer.h"

#include <algorithm>
#include <memory>
#include <QCoreApplication>
#include <QDomDocument>

// WDocumentCmlStore: the stored form (XML and the text section) and
// adopting a loaded document.

using namespace cmlstore;

bool WDocumentCmlStore::toXml(QDomElement& element) const
{
    return hasDocument() && writeXml(cml(), m_formatting, element);
}

// Both children are appended only once the tree has been written, so a failure leaves the caller's
// element without a half-written document.
bool WDocumentCmlStore::writeXml(const WCml& cml, const QVector<WCmlElementFormattingInfo>& layer,
                                 QDomElement& element)
{
    QDomDocument document = element.ownerDocument();
    QDomElement cmlElement = document.createElement(QStringLiteral("cml"));
    if (!cml.toXml(cmlElement))
        return false;
    element.appendChild(cmlElement);
    QDomElement formatting = document.createElement(QStringLiteral("formatting"));
    formatting.setAttribute(QStringLiteral("generator"), QCoreApplication::applicationName());
    formatting.setAttribute(QStringLiteral("build"), parlancore::buildId());
    // Records carry no index of their own here: their order is what ties them to the words on
    // reading.
    for (const WCmlElementFormattingInfo& record : layer) {
        QDomElement e = document.createElement(QStringLiteral("element"));
        record.toXml(e);
        formatting.appendChild(e);
    }
    element.appendChild(formatting);
    return true;
}

bool WDocumentCmlStore::fromXml(const QDomElement& element)
{
    QVector<WCmlElementFormattingInfo> records;
    const QDomElement formatting = element.firstChildElement(QStringLiteral("formatting"));
    for (QDomElement e = formatting.firstChildElement(QStringLiteral("element")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("element"))) {
        WCmlElementFormattingInfo record;
        if (!record.fromXml(e))
            record = WCmlElementFormattingInfo();
        // An unreadable record still takes its place in the list. Skipping it would shift the
        // later ones and make the counts differ, and adoptLoaded would then drop the formatting of
        // every word instead of one.
        records.append(record);
    }
    const QDomElement cmlElement = element.firstChildElement(QStringLiteral("cml"));
    WCmlParser read;
    if (cmlElement.isNull() || !loadedDocument(read).fromXml(cmlElement))
        return false; // a rejected document must not replace the held one
    // (The section reader shares equal values as it reads them.)
    shareValues(loadedDocument(read));
    return adoptLoaded(read, records);
}

QByteArray WDocumentCmlStore::sectionXml() const
{
    return hasDocument() ? sectionXml(cml(), m_formatting) : QByteArray();
}

QByteArray WDocumentCmlStore::sectionXml(const WCml& cml, const QVector<WCmlElementFormattingInfo>& layer)
{
    QByteArray out;
    WTextSectionXml::write(cml, layer, QCoreApplication::applicationName(), parlancore::buildId(), out);
    return out;
}

bool WDocumentCmlStore::fromSectionXml(const QByteArray& element, QDomElement* others)
{
    WCmlParser read;
    QVector<WCmlElementFormattingInfo> records;
    if (!WTextSectionXml::read(element, loadedDocument(read), records, others))
        return false;
    return adoptLoaded(read, records);
}

namespace {
// The record's text and the element's are the same but for spaces (the
// words of an alternative list are joined by them).
bool sameTextButSpaces(const WCmlElementFormattingInfo& record, const QString& text)
{
    // The usual case of one segment with the same text is settled without building the stripped
    // copies.
    if (record.segments().size() == 1 && record.segments().first().text == text)
        return true;
    // Only the plain space is dropped, on both sides: "a b" matches "ab", while a tab or a changed
    // letter still counts as different.
    QString recorded = record.text();
    recorded.remove(QLatin1Char(' '));
    QString wanted = text;
    wanted.remove(QLatin1Char(' '));
    return recorded == wanted;
}
} // namespace

WCml& WDocumentCmlStore::loadedDocument(WCmlParser& holder)
{
    // The holder's own (empty) document is filled in place, so that the
    // store can take it over without a copy.
    return *static_cast<WCml*>(holder.element(holder.rootIndex()));
}

// Takes the tree out of the parser and swaps the records into the store, so the caller should use
// neither afterwards. It does not fail: records that don't fit are replaced by default ones.
bool WDocumentCmlStore::adoptLoaded(WCmlParser& read, QVector<WCmlElementFormattingInfo>& records)
{
    const QList<const WCmlContentElement*> elements = flatElements(&read.cml(), nullptr);
    int rebuilt = 0;
    // With differing counts no record can be tied to its word: 10 records for 9 elements give 9
    // default records, even if only one was surplus.
    if (records.size() != elements.size()) {
        rebuilt = int(elements.size());
        records.clear();
        records.reserve(elements.size());
        for (const WCmlContentElement* e : elements)
            records.append(defaultRecord(elementText(e)));
    } else {
        for (int i = 0; i < elements.size(); ++i) {
            const QString text = elementText(elements.at(i));
            // With equal counts, only the words whose record is empty or has other text lose their
            // formatting.
            if (records.at(i).segments().isEmpty() || !sameTextButSpaces(records.at(i), text)) {
                records[i] = defaultRecord(text);
                ++rebuilt;
            }
        }
    }
    if (rebuilt)
        W_TRACER(WLogger::GUI)(WLogger::Warning,
                               "Document formatting did not match its text: %d of %d words get default formatting",
                               rebuilt, int(elements.size()));
    // The layer is in step with the new tree before anyone hears of it.
    m_formatting.swap(records);
    setLoadingFlag(true);
    takeCmlFromParser(read);
    setLoadingFlag(false);
    return true;
}

bool WDocumentCmlStore::fromStore(const WDocumentCmlStore& other, bool assign)
{
    m_formatting = other.m_formatting;
    // Symbols are merged in: entries held here under other keys stay.
    for (auto it = other.m_userSymbols.constBegin(); it != other.m_userSymbols.constEnd(); ++it)
        m_userSymbols.insert(it.key(), it.value());
    setLoadingFlag(true);
    // The result is kept until the end, because the steps below must match clients and formatting
    // to the tree even when this fails.
    const bool ok = fromParser(other, assign);
    setLoadingFlag(false);
    // An assignment replaces the tree without reporting paragraphs.
    while (m_clients.size() < cml().body().elements().size())
        onParagraphInserted(int(m_clients.size()));
    // Removal goes from the end, so the remaining indices stay valid: 5 clients for 3 paragraphs
    // remove 4, then 3.
    while (m_clients.size() > cml().body().elements().size())
        onParagraphRemoved(int(m_clients.size()) - 1);
    // Only the counts are compared here, not the texts; a mismatch resets the whole layer to
    // default records.
    if (flatElements(&cml(), nullptr).size() != m_formatting.size()) {
        m_formatting.clear();
        for (const WCmlContentElement* e : flatElements(&cml(), nullptr))
            m_formatting.append(defaultRecord(elementText(e)));
    }
    return ok;
}
