#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class WKitLanguageStore;

namespace Clix {

// The kit's application context: the program's identity and the kit's data
// folder ("-topdir" of the argument vector). Services made with it share
// its languages.
class ApplicationContext
{
public:
    ApplicationContext(const char* applicationName, const char* version, int argc, const char* const* argv,
                       int removeMode, int matchMode);
    ~ApplicationContext();

    const QString& topDir() const { return m_topDir; }
    WKitLanguageStore& languages() const { return *m_languages; }

    // The context services are made on; set by whoever owns the context.
    static ApplicationContext* current();
    static void setCurrent(ApplicationContext* context);

private:
    QString m_applicationName;
    QString m_version;
    QString m_topDir;
    std::unique_ptr<WKitLanguageStore> m_languages;
};

} // namespace Clix
