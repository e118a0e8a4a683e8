#pragma once
#include <QObject>
#include <QReadWriteLock>
#include <QString>
#include <QStringList>

class QDomDocument;
class QDomElement;

// Key-and-value settings over the launcher configuration file, in which
// the launcher keeps its options and custom interfaces. Keys are slash
// separated paths stored as nested elements in lower case under a root
// named after the module; a name without a leading slash is taken below
// the current key. Nothing is kept in memory: every call reads the file,
// and every change writes it whole.
//
// A path segment is looked for among the direct children of the element
// above it only, so a key never lands on a same-named element deeper in
// another branch.
class WLauncherSettings : public QObject
{
    Q_OBJECT
public:
    explicit WLauncherSettings(QObject* parent = nullptr);
    // Over another file and module name (tests, tools).
    WLauncherSettings(const QString& filePath, const QString& moduleName, QObject* parent = nullptr);
    ~WLauncherSettings() override;

    QString filePath() const { return m_filePath; }
    QString key() const { return m_currentKey; }
    void setKey(const QString& key) { m_currentKey = key; }
    QStringList enumKeys(const QString& name);

public slots:
    QString readValue(const QString& name);
    bool writeValue(const QString& name, const QString& value);
    bool removeKey(const QString& key);
    bool writable() const { return m_writable; }
    // Copies the file to the same path with ".bak" appended; an existing
    // copy is kept.
    bool createBackup() const;

protected:
    QString readValue(const QString& name, const QString& filePath);
    bool writeValue(const QString& name, const QString& value, const QString& filePath);
    bool removeKey(const QString& key, const QString& filePath);
    QStringList enumKeys(const QString& name, const QString& filePath);

    bool prepareSettingsDocument(QDomDocument& document, const QString& filePath);
    bool cleanupSettingsDocument(const QDomDocument& document, const QString& filePath);

private:
    void initialise();
    // The document path of a name: below the module, lower case.
    QString documentPath(const QString& name) const;
    // The element of that path, created (in memory) where missing.
    static QDomElement elementFromKey(QDomDocument& document, const QString& path);

    QString m_filePath;
    QString m_currentKey;
    QString m_moduleName;
    bool m_writable = false;
    mutable QReadWriteLock m_lock;
};
