#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "WAbstractWordlist.h"

class WDiskBasedWordlistStore;

// One compiled wordlist file of the disk-based store. The file is opened for
// each read and closed right after it; changes go through the store, which
// writes a complete new file.
class WDiskBasedWordlist : public QObject, public WAbstractWordlist
{
    Q_OBJECT
    friend class WDiskBasedWordlistStore;

public:
    // Opens the compiled file at path (kept closed between calls); the
    // store, which may be null, takes the changes.
    WDiskBasedWordlist(const QString& path, WDiskBasedWordlistStore* store);
    ~WDiskBasedWordlist() override;

    QString filename() const { return m_path; }

    QUuid uuid() override;
    QString name() override;
    QDateTime lastChangeTime() override;
    int count() override;
    bool entries(const WSymboliserCredentials& credentials, const QString& word, bool includeCustomGraphics,
                 QList<WWordlistEntry>& result, QString& error) override;
    bool allEntries(const WSymboliserCredentials& credentials, bool includeCustomGraphics,
                    QList<WWordlistEntry>& result, QString& error) override;
    bool entry(const WSymboliserCredentials& credentials, const QUuid& entryId, bool includeCustomGraphics,
               WWordlistEntry& result, QString& error) override;
    bool insert(const WSymboliserCredentials& credentials, const WWordlistEntry& entry, QString& error) override;
    bool update(const WSymboliserCredentials& credentials, const WWordlistEntry& entry, QString& error) override;
    bool remove(const WSymboliserCredentials& credentials, const QUuid& entryId, QString& error) override;

    // The digest of the text wordlist it was compiled from ("" when none).
    QString srcHash();

    // Metadata keys.
    static const QString UuidKey;
    static const QString MtimeKey;
    static const QString CountKey;
    static const QString SrcHashKey;
    static const QString NameKey;

protected:
    bool readValues(const QString& key, QList<QByteArray>& values, QString& error);

private:
    // The one value of a metadata key; false when it is not there exactly once.
    bool metadata(const QString& key, QByteArray& value);

    QString m_path;
    QPointer<WDiskBasedWordlistStore> m_store;
};
