#pragma once

#include <QHash>
#include <QMutex>
#include <QReadWriteLock>
#include <QString>
#include <memory>

class WKitLanguage;

// The kit's languages by kit code, each loaded from the data folder the
// first time it is asked for, and the language identifier. Start-up reads
// only the small language table, so making a store is cheap.
class WKitLanguageStore
{
public:
    explicit WKitLanguageStore(const QString& dataDir);
    ~WKitLanguageStore();

    QString dataDir() const { return m_dataDir; }
    // The language of a kit code, or null with error set when the kit has
    // no entry for it or its data cannot be loaded.
    const WKitLanguage* language(int code, QString* error);
    // Identification over the named candidate languages: (kit code, score)
    // pairs, best first; empty when the text is too short or unclear.
    QList<QPair<int, double>> identify(const QString& text, const QStringList& candidates, QString* error);

    static int codeForName(const QString& name);

private:
    struct Entry
    {
        QString name;
        QString engine;
        QString analyser;
        QString tagger;
    };
    bool readTable(QString* error);

    QString m_dataDir;
    QMutex m_mutex;
    bool m_tableRead = false;
    QString m_tableError;
    QHash<int, Entry> m_entries;
    QReadWriteLock m_loadedLock;  // m_loaded is written under both locks
    QHash<int, std::shared_ptr<WKitLanguage>> m_loaded;
    QHash<int, QString> m_failed;
    void* m_textcat = nullptr;
    bool m_textcatTried = false;
    QHash<QString, int> m_textcatCodes;
};
