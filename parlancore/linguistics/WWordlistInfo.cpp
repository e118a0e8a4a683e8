/*
 * Moves wordlist descriptions between values in memory, a QDataStream and the integer codes of the
 * web service. The context has two separate numberings: the stream carries the enumerator's own
 * value, while the service uses consecutive codes from 0 to 6. Readers of both turn a number they
 * do not know into Other, so an unfamiliar context does not make a description unreadable.
 */
#include "WWordlistInfo.h"

#include "WRawStreamValue.h"

#include <QDataStream>

WWordlistInfo::WWordlistInfo()
    : QObject(nullptr), m_context(Other), m_entryCount(0)
{
}

WWordlistInfo::WWordlistInfo(Context context, const QUuid& uuid, const QString& name, int entryCount,
                             const QDateTime& lastChange)
    : QObject(nullptr), m_uuid(uuid), m_name(name), m_lastChange(lastChange), m_context(context),
      m_entryCount(entryCount)
{
}

// QObject cannot be copied, so the base is built afresh: the copy has no parent and takes over no
// connections.
WWordlistInfo::WWordlistInfo(const WWordlistInfo& other)
    : QObject(nullptr), m_uuid(other.m_uuid), m_name(other.m_name), m_lastChange(other.m_lastChange),
      m_context(other.m_context), m_entryCount(other.m_entryCount)
{
}

WWordlistInfo& WWordlistInfo::operator=(const WWordlistInfo& other)
{
    m_uuid = other.m_uuid;
    m_name = other.m_name;
    m_lastChange = other.m_lastChange;
    m_context = other.m_context;
    m_entryCount = other.m_entryCount;
    return *this;
}

WWordlistInfo::~WWordlistInfo() = default;

bool WWordlistInfo::operator==(const WWordlistInfo& other) const
{
    return m_uuid == other.m_uuid && m_name == other.m_name && m_lastChange == other.m_lastChange
        && m_context == other.m_context && m_entryCount == other.m_entryCount;
}

// A cast would not do here: Evanescent is 4 in the enumeration but 5 on the wire, and Temp is 50
// but 4 on the wire.
int WWordlistInfo::contextToGSoap(Context context)
{
    switch (context) {
    case Lexical:
        return 0;
    case Topic:
        return 1;
    case User:
        return 2;
    case ThirdParty:
        return 3;
    case Temp:
        return 4;
    case Evanescent:
        return 5;
    case Other:
        break;
    }
    return 6;
}

// Reverses contextToGSoap; code 6 needs no case of its own because the default gives Other.
WWordlistInfo::Context WWordlistInfo::contextFromGSoap(int code)
{
    switch (code) {
    case 0:
        return Lexical;
    case 1:
        return Topic;
    case 2:
        return User;
    case 3:
        return ThirdParty;
    case 4:
        return Temp;
    case 5:
        return Evanescent;
    default:
        return Other;
    }
}

// The order context, entry count, name, identifier, last change is the stored format, and
// operator>> must read in the same order.
QDataStream& operator<<(QDataStream& stream, const WWordlistInfo& info)
{
    WRawStreamValue::write(stream, qint32(info.m_context));
    return stream << info.m_entryCount << info.m_name << info.m_uuid << info.m_lastChange;
}

QDataStream& operator>>(QDataStream& stream, WWordlistInfo& info)
{
    // Read as a plain integer first, so that a value such as 7 is checked before it becomes a
    // Context.
    qint32 context = WWordlistInfo::Other;
    WRawStreamValue::read(stream, context);
    switch (context) {
    case WWordlistInfo::Lexical:
    case WWordlistInfo::Topic:
    case WWordlistInfo::User:
    case WWordlistInfo::ThirdParty:
    case WWordlistInfo::Evanescent:
    case WWordlistInfo::Temp:
    case WWordlistInfo::Other:
        info.m_context = WWordlistInfo::Context(context);
        break;
    default:
        // A context this program does not know: the list is still usable.
        info.m_context = WWordlistInfo::Other;
        break;
    }
    return stream >> info.m_entryCount >> info.m_name >> info.m_uuid >> info.m_lastChange;
}

// The meta-object code of this class, compiled with it.
#include "moc_WWordlistInfo.cpp"
