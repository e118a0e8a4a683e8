/*
 * Sets up a small program folder for panel tests and turns plain text into the concept-coded words
 * that the symboliser finds for it. install() writes a directory manifest, then builds the
 * directory provider, the resource cache and the symboliser in that order, and the destructor
 * takes them down again. The cache and the provider are also reachable program-wide while the
 * fixture lives, so its lifetime has to enclose that of whatever uses them.
 */
#include "WPanelsFixture.h"

#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WDirectoryProvider.h"
#include "WDocumentCmlStore.h"
#include "WResourceCache.h"
#include "WServiceRegistry.h"
#include "WStoreFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

WPanelsFixture::WPanelsFixture() = default;

WPanelsFixture::~WPanelsFixture()
{
    // After an install() that stopped early there is no cache and nothing to withdraw. The
    // registry got a plain pointer, so it has to let go before the cache is deleted.
    if (m_cache)
        WServiceRegistry::withdraw<WResourceCache>(m_cache.get());
    m_symboliser.reset();
    m_cache.reset();
    // The static pointer is cleared while m_directories still exists: members are destroyed only
    // after this body has run.
    WResourceCache::setDirectoryProvider(nullptr);
}

QString WPanelsFixture::picturesFolder() const
{
    return QStringLiteral(PARLANCE_BINARY_DIR) + QStringLiteral("/bin/pictures");
}

QString WPanelsFixture::iconsFolder() const
{
    return m_program.path() + QStringLiteral("/icons");
}

bool WPanelsFixture::install(QString& why)
{
    if (!QFileInfo(picturesFolder() + QStringLiteral("/mulberry")).isDir()) {
        why = QStringLiteral("The shipped symbol pictures are not in this build.");
        return false;
    }
    QDir(m_program.path()).mkpath(QStringLiteral("icons"));
    QFile manifest(m_program.filePath(QStringLiteral("directories.xml")));
    if (!manifest.open(QIODevice::WriteOnly))
        return false;
    manifest.write("<manifest><directories><PellixPictures>" + QFile::encodeName(picturesFolder())
                   + "</PellixPictures><ProgramIcons>" + QFile::encodeName(iconsFolder())
                   + "</ProgramIcons></directories></manifest>");
    // Closing flushes the manifest to disk before the provider is given the folder that holds it.
    manifest.close();
    m_directories = std::make_unique<WDirectoryProvider>(QStringLiteral("panelstest"), false, m_program.path());
    WResourceCache::setDirectoryProvider(m_directories.get());
    m_cache = std::make_unique<WResourceCache>();
    m_cache->initialise();
    m_cache->allowLocalPath(m_program.path());
    WServiceRegistry::provide<WResourceCache>(m_cache.get());
    m_symboliser = std::make_unique<WStoreFixture>();
    return m_symboliser->install(why);
}

QList<WCmlCMap> WPanelsFixture::words(const QString& text)
{
    WDocumentCmlStore store;
    WCml document;
    {
        WCmlCS sentence;
        // The paragraph starts with one sentence holding a single word without text.
        sentence.elements().append(new WCmlCMap);
        WCmlCP paragraph;
        paragraph.sentences().append(sentence);
        document.body().elements().append(new WCmlCP(paragraph));
    }
    store.setCml(document);
    store.symboliseParagraph(store.rootIndex().getChild(0), text);
    QList<WCmlCMap> out;
    const bool found = QTest::qWaitFor(
        [&] {
            // The wait calls this repeatedly, so each pass starts from an empty list and a word is
            // never collected twice.
            out.clear();
            const auto* cp = dynamic_cast<const WCmlCP*>(store.cml().body().elements().at(0));
            for (int s = 0; cp && s < cp->sentences().size(); ++s)
                for (const WCmlContentElement* e : cp->sentences().at(s).elements()) {
                    if (const auto* word = dynamic_cast<const WCmlCMap*>(e)) {
                        // Blank words are passed over, so the empty one put in above cannot end
                        // the wait.
                        if (!word->text().trimmed().isEmpty())
                            out << *word;
                    } else if (const auto* list = dynamic_cast<const WCmlAltList*>(e)) {
                        if (const WCmlCAlt* alt = list->preferredAlternative())
                            for (const WCmlContentElement* w : alt->elements())
                                if (const auto* cmap = dynamic_cast<const WCmlCMap*>(w))
                                    out << *cmap;
                    }
                }
            return !out.isEmpty();
        },
        20000);
    // After 20 seconds without a word the caller gets an empty list. The words are copies and
    // outlive the local store.
    if (!found)
        out.clear();
    return out;
}
