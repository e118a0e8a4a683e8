#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>

class QDataStream;
class orvanto__accountID;

// Who asks: passed first to every symboliser and wordlist-store call. A
// QObject for its meta-object, used as a value.
class WSymboliserCredentials : public QObject
{
    Q_OBJECT
public:
    WSymboliserCredentials();
    WSymboliserCredentials(const QString& account, const QString& key, const QHostAddress& remoteIP);
    // From the SOAP account record of a request and the peer's address;
    // never an internal connection.
    WSymboliserCredentials(const orvanto__accountID* soap, const QHostAddress& remoteIP);
    WSymboliserCredentials(const WSymboliserCredentials& other);
    WSymboliserCredentials& operator=(const WSymboliserCredentials& other);
    ~WSymboliserCredentials() override;

    QString account() const { return m_account; }
    void setAccount(const QString& account) { m_account = account; }
    QString key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    QHostAddress remoteIP() const { return m_remoteIP; }
    void setRemoteIP(const QHostAddress& address) { m_remoteIP = address; }
    // The request comes from inside this process.
    bool internalConnetion() const { return m_internalConnection; }
    void setInternalConnection(bool internal = true) { m_internalConnection = internal; }

    bool operator==(const WSymboliserCredentials& other) const;
    bool operator!=(const WSymboliserCredentials& other) const { return !(*this == other); }

    // Account and key only: the address and the internal flag never travel.
    void toGSoap(orvanto__accountID* target) const;
    // A null record empties account and key.
    void fromGSoap(const orvanto__accountID* source);

    friend QDataStream& operator<<(QDataStream& stream, const WSymboliserCredentials& credentials);
    friend QDataStream& operator>>(QDataStream& stream, WSymboliserCredentials& credentials);

protected:
    void assignFrom(const WSymboliserCredentials& other);

private:
    QString m_account;
    QString m_key;
    QHostAddress m_remoteIP;
    bool m_internalConnection;
};
