#pragma once
#include <QObject>
#include <QString>

// Reads the listings of picture packages. Start-up form: reading listings
// is not available yet and fails with an error.
class WImageResourceDecoder : public QObject
{
    Q_OBJECT
public:
    explicit WImageResourceDecoder(QObject* parent = nullptr);
    ~WImageResourceDecoder() override;

    // Adds the listings of the picture packages found in the directory.
    bool LoadResourceListing(const QString& directory, bool recurse);
    // Releases the listing table.
    void Close();

    QString lastError() const { return m_lastError; }

    static const QString& unknownMarker() { return UNKNOWNN_MARKER; }
    static const QString& tempMarker() { return TEMP_MARKER; }

private:
    QString m_lastError;

    static const QString UNKNOWNN_MARKER;
    static const QString TEMP_MARKER;
};
