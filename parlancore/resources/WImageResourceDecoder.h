#pragma once
#include "WResourceFileProperty.h"

#include <QHash>
#include <QObject>
#include <QString>

class QIODevice;

// Reads the listings of picture packages into one table keyed by picture
// path. With the encode flag the keys start with the package folder's path
// marker ("$(PelRes)/graphics/a/age.wmf"), the form the resource cache
// builds; without it they are the listing's relative paths
// ("./graphics/a/age.wmf"). Later packages replace entries of an older
// release, or of the same release with different bytes.
//
// A listing is read with every count and length checked against the file:
// a damaged package is refused with a reason, keeping what earlier packages
// added.
class WImageResourceDecoder : public QObject
{
    Q_OBJECT
public:
    using Table = QHash<QString, WResourceFileProperty>;

    explicit WImageResourceDecoder(QObject* parent = nullptr);
    ~WImageResourceDecoder() override;

    // Deletes the table; the next load starts a new one.
    virtual void Close();
    // Adds the listings of every package ("*.dat") in the folder.
    virtual bool LoadResourceListing(const QString& directory, bool encode);
    // The table (created empty when there is none yet).
    virtual Table& ResourceListTable();
    // Adds the listing of one package file.
    virtual bool LoadResourceFileListing(const QString& file, bool encode);

    bool hasTable() const { return m_table != nullptr; }
    QString lastError() const { return m_lastError; }

    // Whether the device, at its start, holds a picture package: the first
    // 32 bits are 100 and the header string is the format string (any case).
    static bool isPackage(QIODevice* device);

    static const QString& unknownMarker() { return UNKNOWNN_MARKER; }
    static const QString& tempMarker() { return TEMP_MARKER; }
    static const QString UNKNOWNN_MARKER;
    static const QString TEMP_MARKER;
    static constexpr int TOTAL_RESOURCE_FILES = 100003;

protected:
    bool LoadResourceListing(const QString& path, Table& table, bool encode, bool folder);

private:
    bool fail(const QString& error);

    Table* m_table = nullptr;
    QString m_lastError;
};
