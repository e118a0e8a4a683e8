#include "WEnvironment.h"

#include "WAbstractSubdocument.h"
#include "WAbstractWordlistStore.h"
#include "WCallStackGuard.h"
#include "WCmlCC.h"
#include "WDocumentCmlStore.h"
#include "WDocumentXmlSerializer.h"
#include "WLocalWordlistStore.h"
#include "WServiceRegistry.h"
#include "WSubdocument.h"
#include "WSymboliserCredentials.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"

#include <QHash>
#include <QSet>

// The environment's wordlists: what its words keep when the wordlists they
// come from are no longer chosen.

void WEnvironment::copyInaccessibleWordlistEntriesToUser()
{
    W_CALLSTACK("WEnvironment::copyInaccessibleWordlistEntriesToUser");
    // The library's wordlists, as the environment's own store reaches them.
    WAbstractWordlistStore* library = WServiceRegistry::get<WAbstractWordlistStore>();
    if (!library)
        return;
    WAbstractWordlistStore& wordlists = *library;
    WLocalWordlistStore& own = wordlistStore();
    // In memory the environment's own entries are its private wordlist's;
    // files name them by the fixed custom identifier.
    const QUuid ownWordlist =
        own.evanescentWordlistId().isNull() ? WDocumentXmlSerializer::customWordlistId() : own.evanescentWordlistId();
    const QList<QUuid> accessible = own.getAllWordlists();
    WSymboliserCredentials credentials;
    credentials.setInternalConnection(true);
    // Each wordlist's context is asked once.
    QHash<QUuid, int> contexts;
    const auto contextOf = [&](const QUuid& wordlist) {
        const auto known = contexts.constFind(wordlist);
        if (known != contexts.cend())
            return *known;
        WWordlistInfo info;
        QString error;
        const int context = wordlists.getWordlistInfo(credentials, wordlist, info, error) ? int(info.context()) : -1;
        contexts.insert(wordlist, context);
        return context;
    };
    QSet<WDocumentCmlStore*> done;
    for (WAbstractSubdocument* region : getSubdocuments(true)) {
        auto* text = qobject_cast<WSubdocument*>(region);
        WDocumentCmlStore* store = text ? text->cmlStore() : nullptr;
        if (!store || !store->hasDocument() || done.contains(store))
            continue;
        done.insert(store);
        // The words as they read: the chosen reading of each list.
        store->editConceptCodes(
            [&](WCmlCC& cc) {
                const QUuid source = cc.wordlistSource();
                if (source.isNull() || cc.wordlistEntry().isNull() || source == ownWordlist || accessible.contains(source)
                    || source == WDocumentXmlSerializer::customWordlistId())
                    return false;
                const int context = contextOf(source);
                if (context != int(WWordlistInfo::Topic) && context != int(WWordlistInfo::User))
                    return false;
                WWordlistEntry entry;
                QString error;
                // An entry that cannot be fetched leaves the word as it is.
                if (!wordlists.getWordlistEntry(credentials, source, cc.wordlistEntry(), true, entry, error))
                    return false;
                own.addCustomWordlistEntry(entry);
                cc.setWordlistSource(ownWordlist);
                return true;
            },
            true);
    }
}
