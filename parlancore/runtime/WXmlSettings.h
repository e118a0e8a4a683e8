#pragma once
#include <QColor>
#include <QDomDocument>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QReadWriteLock>
#include <QString>
#include <QStringList>

// The configuration store of every program: slash-separated, case-insensitive
// keys ("/system/interfacelocale") with text values, kept in three XML
// documents. Reads look in the per-user (local) document, then the global
// one of the installation, then the common one shared by all programs.
//
// Every operation sees the file as it is now: the document read last is
// kept and read again only when the file has changed (another program's
// write, an edit by hand), which its size, times and inode tell. A write
// changes and saves under one lock, and the new file replaces the old one
// only once it is completely written, so neither a crash nor two writing
// threads can lose settings.
class WXmlSettings : public QObject
{
    Q_OBJECT
public:
    // Paths and module name from the application object.
    explicit WXmlSettings(QObject* parent = nullptr);
    // With the three documents and the module name given explicitly.
    WXmlSettings(const QString& localPath, const QString& globalPath, const QString& commonPath,
                 const QString& moduleName, QObject* parent = nullptr);
    ~WXmlSettings() override;

    QStringList enumKeys(const QString& key);
    // Sets the prefix of relative keys and returns the previous one.
    QString setKey(const QString& prefix);
    QString key() const { return m_keyPrefix; }
    bool dirtyShutdown() const { return m_dirtyShutdown; }

    QString localPath() const { return m_localPath; }
    QString globalPath() const { return m_globalPath; }
    QString commonPath() const { return m_commonPath; }

    // The backup name of a settings file: ".bak" before the file name's
    // ".xml" suffix (appended when there is none).
    static QString backupFileName(const QString& file);

    // Writes made while held change the documents (every read sees them)
    // but reach the files only when the last hold is let go, each file in
    // one save: the many first-run defaults a program writes while it
    // starts. A hold is let go at the latest with the store itself and
    // when the shut-down is marked clean. releaseWrites returns whether the
    // saves it made succeeded.
    void holdWrites();
    bool releaseWrites(bool all = false);

    static QString colorToString(const QColor& color);
    static QColor stringToColor(const QString& text);

public slots:
    QString readValue(const QString& key);
    QString readGlobalValue(const QString& key);
    bool writeGlobalValue(const QString& key, const QString& value);
    bool writeLocalValue(const QString& key, const QString& value);
    bool removeLocalKey(const QString& key);
    bool removeGlobalKey(const QString& key);
    bool globalWritable() const { return m_globalWritable; }
    bool createLocalBackup();
    bool createGlobalBackup();
    bool writeCommonGlobalValue(const QString& key, const QString& value);
    bool removeCommonGlobalKey(const QString& key);
    void markShutdownClean();

protected:
    QString readValue(const QString& key, const QString& file);
    bool writeValue(const QString& key, const QString& value, const QString& file);
    bool removeKey(const QString& key, const QString& file);
    QStringList enumKeys(const QString& key, const QString& file);
    bool prepareSettingsDocument(QDomDocument& document, const QString& file);
    bool cleanupSettingsDocument(QDomDocument& document, const QString& file);
    void createLogSettings();

private:
    void construct();
    QString rootName(const QString& file) const;
    QString storedPath(const QString& key, const QString& file) const;
    bool writeValues(const QList<QPair<QString, QString>>& values, const QString& file);
    QString defaultDoctype(const QString& file) const;
    bool loadDocument(QDomDocument& document, const QString& file, QString* doctype);
    bool saveDocument(QDomDocument& document, const QString& file, const QString& doctype);
    bool copyBackup(const QString& file);

    // A settings file as read last, with what tells whether it changed.
    struct CachedDocument {
        QByteArray stamp;
        QDomDocument document;
        QString doctype;
        bool readable = false;
    };
    static QByteArray fileStamp(const QString& file);
    // The file's document, read again when the file changed (hold
    // m_cacheMutex).
    CachedDocument& cachedDocument(const QString& file);
    // Saves the changed cached document of file (hold m_cacheMutex).
    bool savedCached(const QString& file);

    QString m_globalPath;
    QString m_localPath;
    QString m_keyPrefix;
    QString m_moduleName;
    QString m_baseName;
    QString m_commonPath;
    QReadWriteLock m_lock;
    QMutex m_cacheMutex;
    QHash<QString, CachedDocument> m_cache;
    int m_holds = 0;
    QStringList m_held; // files with writes not saved yet
    bool m_globalWritable = false;
    bool m_dirtyShutdown = false;
};
