/*
 * Shifts each UTF-16 unit of a text up or down by an amount taken from a cycled key, so that the
 * two directions undo each other. The static pair takes the key as an argument, while the member
 * pair passes on the one kept by setKey. fixedKey reads a key from the settings or falls back on
 * the built-in one, but stores it in no object, so the caller has to pass it on.
 */
#include "WStringEncryptor.h"

#include "WXmlSettings.h"
#include "parlancore.h"

const char* const WStringEncryptor::DEFAULT_KEY = "k7#Qv!2mZp@9Lx$4Rt&8";
const char* const WStringEncryptor::KEY_SETTINGS_KEY = "/system/scrambler";
const char* const WStringEncryptor::KEY_SETTINGS_VALUE = "key";

namespace {

QString shifted(const QString& text, const QString& key, int direction)
{
    if (key.isEmpty())
        return text;
    QString result(text.size(), Qt::Uninitialized);
    const int keyLength = key.size();
    for (int i = 0; i < text.size(); ++i) {
        // Half the key unit, rounded up: "A" (65) gives 33, so "a" (97) is stored as 130.
        const unsigned shift = (key.at(i % keyLength).unicode() + 1u) / 2u;
        const unsigned unit = text.at(i).unicode();
        // The mask wraps at 16 bits, so small units reverse too: 5 - 33 gives 65508, and 65508 +
        // 33 gives 5 again.
        result[i] = QChar(static_cast<char16_t>((unit + direction * static_cast<int>(shift)) & 0xFFFFu));
    }
    return result;
}

}

WStringEncryptor::WStringEncryptor(QObject* parent)
    : QObject(parent)
{
}

QString WStringEncryptor::encryptString(const QString& text, const QString& key)
{
    return shifted(text, key, +1);
}

QString WStringEncryptor::decryptString(const QString& text, const QString& key)
{
    return shifted(text, key, -1);
}

QString WStringEncryptor::encryptString(const QString& text) const
{
    return encryptString(text, m_key);
}

QString WStringEncryptor::decryptString(const QString& text) const
{
    return decryptString(text, m_key);
}

void WStringEncryptor::setKey(const QString& key)
{
    m_key = key;
}

QString WStringEncryptor::key() const
{
    return m_key;
}

QString WStringEncryptor::fixedKey()
{
    if (parlancore::pcl && parlancore::pcl->hasSettings())
        return fixedKey(parlancore::pcl->settings());
    return QString::fromLatin1(DEFAULT_KEY);
}

QString WStringEncryptor::fixedKey(WXmlSettings& settings)
{
    // An absolute key: the caller's key prefix stays as it is.
    const QString configured = settings.readValue(QString::fromLatin1(KEY_SETTINGS_KEY) + QLatin1Char('/')
                                                  + QString::fromLatin1(KEY_SETTINGS_VALUE));
    return configured.isEmpty() ? QString::fromLatin1(DEFAULT_KEY) : configured;
}

// The meta-object code of this class, compiled with it.
#include "moc_WStringEncryptor.cpp"
