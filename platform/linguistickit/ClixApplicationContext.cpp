/*
 * Holds the kit's data folder and the language store built on it, and publishes one context to the
 * whole process through an atomic pointer. Construction does not make a context current;
 * setCurrent() does, without taking ownership.
 */
#include "ClixApplicationContext.h"

#include "WKitLanguageStore.h"

#include <QAtomicPointer>
#include <QDir>

namespace {
QAtomicPointer<Clix::ApplicationContext> g_current;
}

namespace Clix {

ApplicationContext::ApplicationContext(const char* applicationName, const char* version, int argc,
                                       const char* const* argv, int removeMode, int matchMode)
    : m_applicationName(QString::fromLatin1(applicationName)), m_version(QString::fromLatin1(version))
{
    Q_UNUSED(removeMode);
    Q_UNUSED(matchMode);
    // Stopping one short keeps argv[i + 1] in range; of several "-topdir" values the last one
    // stays.
    for (int i = 0; i + 1 < argc; ++i) {
        if (argv[i] && qstrcmp(argv[i], "-topdir") == 0 && argv[i + 1])
            m_topDir = QString::fromLatin1(argv[i + 1]);
    }
    // The data folder comes with doubled backslashes from native Windows
    // paths; undo that so the path works here.
    m_topDir.replace(QStringLiteral("\\\\"), QStringLiteral("/"));
    m_topDir = QDir::fromNativeSeparators(m_topDir);
    // "/data//" becomes "/data", while "/" alone is kept.
    while (m_topDir.size() > 1 && m_topDir.endsWith(QLatin1Char('/')))
        m_topDir.chop(1);
    m_languages = std::make_unique<WKitLanguageStore>(m_topDir);
}

ApplicationContext::~ApplicationContext()
{
    // Clears the pointer only if it still names this context, so another one made current since
    // then stays.
    g_current.testAndSetOrdered(this, nullptr);
}

ApplicationContext* ApplicationContext::current()
{
    return g_current.loadAcquire();
}

void ApplicationContext::setCurrent(ApplicationContext* context)
{
    g_current.storeRelease(context);
}

} // namespace Clix
