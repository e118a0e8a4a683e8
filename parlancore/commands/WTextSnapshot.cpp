/*
 * Converts a region's CML store to an XML string and back, under a single root element.
 */
#include "WTextSnapshot.h"

#include "WDocumentCmlStore.h"
#include "WSubdocument.h"

#include <QDomDocument>

QString WTextSnapshot::take(const WDocumentCmlStore& store)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("document"));
    document.appendChild(root);
    store.toXml(root);
    // An indent of -1 adds no whitespace, which could otherwise come back as part of the content.
    return document.toString(-1);
}

bool WTextSnapshot::restore(WSubdocument& subdocument, const QString& snapshot)
{
    QDomDocument document;
    if (snapshot.isEmpty() || !subdocument.cmlStore() || !document.setContent(snapshot))
        return false;
    subdocument.cmlStore()->fromXml(document.documentElement());
    // The paragraphs are rebuilt from the store, so it must be filled first.
    subdocument.syncWithStore();
    return true;
}
