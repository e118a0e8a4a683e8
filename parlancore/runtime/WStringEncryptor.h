#pragma once

#include <QObject>
#include <QString>

class WXmlSettings;

// Reversible character shift keyed by a text. It keeps a short secret (the
// proxy password) from being read at a glance in the settings file; it is
// obfuscation, not encryption: anyone holding the key text can reverse it.
//
// Each UTF-16 unit is shifted by half (rounded up) of the key unit at the same
// position, the key being cycled; the result has the length of the input.
// An empty key shifts nothing, so the text comes back unchanged.
class WStringEncryptor : public QObject
{
    Q_OBJECT
public:
    // Built-in key of the proxy password (20 printable ASCII characters).
    static const char* const DEFAULT_KEY;
    // Settings key of the text that replaces the built-in key.
    static const char* const KEY_SETTINGS_KEY;
    static const char* const KEY_SETTINGS_VALUE;

    explicit WStringEncryptor(QObject* parent = nullptr);

    static QString encryptString(const QString& text, const QString& key);
    static QString decryptString(const QString& text, const QString& key);

    QString encryptString(const QString& text) const;
    QString decryptString(const QString& text) const;

    void setKey(const QString& key);
    QString key() const;

    // The key every reader and writer of the stored proxy password uses: the
    // settings value "/system/scrambler" "key" when it is set and not empty,
    // otherwise DEFAULT_KEY.
    static QString fixedKey();
    static QString fixedKey(WXmlSettings& settings);

private:
    QString m_key;
};
