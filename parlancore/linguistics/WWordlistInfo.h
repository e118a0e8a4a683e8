#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUuid>

class QDataStream;
class wl__wordlistinfo;

// The description of one wordlist: identifier, display name, time of the last
// change, the context it belongs to and its number of entries. A QObject for
// its meta-object (the Context keys are enumerated at run time), used as a
// value.
class WWordlistInfo : public QObject
{
    Q_OBJECT
public:
    enum Context {
        Lexical = 0,
        Topic = 1,
        User = 2,
        ThirdParty = 3,
        Evanescent = 4,
        Temp = 50,
        Other = 99
    };
    Q_ENUM(Context)

    WWordlistInfo();
    WWordlistInfo(Context context, const QUuid& uuid, const QString& name, int entryCount,
                  const QDateTime& lastChange);
    WWordlistInfo(const WWordlistInfo& other);
    WWordlistInfo& operator=(const WWordlistInfo& other);
    ~WWordlistInfo() override;

    Context context() const { return m_context; }
    void setContext(Context context) { m_context = context; }
    QUuid uuid() const { return m_uuid; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    int entryCount() const { return m_entryCount; }
    QDateTime lastChange() const { return m_lastChange; }

    bool operator==(const WWordlistInfo& other) const;
    bool operator!=(const WWordlistInfo& other) const { return !(*this == other); }

    // The wire codes of the web service's context enumeration; Evanescent and
    // Temp are numbered differently there.
    void toGSoap(wl__wordlistinfo* target) const;
    void fromGSoap(const wl__wordlistinfo* source);
    static int contextToGSoap(Context context);
    static Context contextFromGSoap(int code);

    friend QDataStream& operator<<(QDataStream& stream, const WWordlistInfo& info);
    friend QDataStream& operator>>(QDataStream& stream, WWordlistInfo& info);

private:
    QUuid m_uuid;
    QString m_name;
    QDateTime m_lastChange;
    Context m_context;
    qint32 m_entryCount;
};

Q_DECLARE_METATYPE(WWordlistInfo)
