/*
 * Carries an account, a key, a remote address and an internal-connection flag as one value that
 * can be copied, compared and streamed. Both ways of copying go through assignFrom; a further
 * field would have to be added there, in the comparison and in both stream operators.
 */
#include "WSymboliserCredentials.h"

#include "WRawStreamValue.h"

#include <QDataStream>


WSymboliserCredentials::WSymboliserCredentials()
    : QObject(nullptr), m_internalConnection(false)
{
}

WSymboliserCredentials::WSymboliserCredentials(const QString& account, const QString& key,
                                               const QHostAddress& remoteIP)
    : QObject(nullptr), m_account(account), m_key(key), m_remoteIP(remoteIP), m_internalConnection(false)
{
}

// A QObject cannot be copied, so this is a new object without a parent that takes over just the
// four fields.
WSymboliserCredentials::WSymboliserCredentials(const WSymboliserCredentials& other)
    : QObject(nullptr), m_internalConnection(false)
{
    assignFrom(other);
}

WSymboliserCredentials& WSymboliserCredentials::operator=(const WSymboliserCredentials& other)
{
    if (this != &other)
        assignFrom(other);
    return *this;
}

WSymboliserCredentials::~WSymboliserCredentials() = default;

void WSymboliserCredentials::assignFrom(const WSymboliserCredentials& other)
{
    m_account = other.m_account;
    m_key = other.m_key;
    m_remoteIP = other.m_remoteIP;
    m_internalConnection = other.m_internalConnection;
}

bool WSymboliserCredentials::operator==(const WSymboliserCredentials& other) const
{
    return m_account == other.m_account && m_key == other.m_key && m_remoteIP == other.m_remoteIP
        && m_internalConnection == other.m_internalConnection;
}

// The order of the fields is the format, and operator>> reads them in the same order.
QDataStream& operator<<(QDataStream& stream, const WSymboliserCredentials& credentials)
{
    return stream << credentials.m_account << credentials.m_key << credentials.m_remoteIP
                  << credentials.m_internalConnection;
}

QDataStream& operator>>(QDataStream& stream, WSymboliserCredentials& credentials)
{
    // The chain stops at the first field that cannot be read, so the later ones keep the values
    // they had.
    WRawStreamValue::readField(stream, credentials.m_account) && WRawStreamValue::readField(stream, credentials.m_key)
        && WRawStreamValue::readField(stream, credentials.m_remoteIP) && WRawStreamValue::readField(stream, credentials.m_internalConnection);
    return stream;
}

// The meta-object code of this class, compiled with it.
#include "moc_WSymboliserCredentials.cpp"
