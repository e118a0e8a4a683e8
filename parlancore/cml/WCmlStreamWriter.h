#ifndef WCMLSTREAMWRITER_H
#define WCMLSTREAMWRITER_H

#include <QByteArray>
#include <QDataStream>

#include "WCmlChildObjectList.h"

class QSize;
class QString;
class QUrl;
class QUuid;
class WCml;
class WCmlAltList;
class WCmlBodyElementList;
class WCmlCAlt;
class WCmlCC;
class WCmlCMap;
class WCmlCP;
class WCmlCS;
class WCmlContentElementList;
class WCmlControl;
class WCmlControlElementList;
class WCmlForm;
class WCmlImagearea;
class WCmlImagemap;
class WCmlImg;
class WCmlLink;
class WCmlOptgroup;
class WCmlOptitem;
class WCmlSymbol;

// Writes the data-stream form of CML straight into a byte array: byte for
// byte what Qt's data stream writes at the bridge's pinned version,
// big-endian, without going through a device for every value. Values go
// into room the writer keeps ahead in the array (grown by doubling), so a
// value costs a copy and a bounds test; the array is cut to what was written
// by finish() or when the writer ends.
class WCmlStreamWriter
{
public:
    // Appends to *target, which must outlive the writer and is not to be
    // touched by anybody else until the writer has finished.
    explicit WCmlStreamWriter(QByteArray *target);
    ~WCmlStreamWriter();
    WCmlStreamWriter(const WCmlStreamWriter &) = delete;
    WCmlStreamWriter &operator=(const WCmlStreamWriter &) = delete;

    // Cuts the target to the bytes written; writing may go on after it.
    void finish();

    // Writing into memory does not fail; present for the shared code.
    QDataStream::Status status() const { return QDataStream::Ok; }

    int writeRawData(const char *data, int length);

    WCmlStreamWriter &operator<<(bool value) { return *this << qint8(value ? 1 : 0); }
    WCmlStreamWriter &operator<<(qint8 value)
    {
        *room(1) = char(value);
        return *this;
    }
    WCmlStreamWriter &operator<<(qint32 value)
    {
        put32(quint32(value));
        return *this;
    }
    WCmlStreamWriter &operator<<(quint32 value)
    {
        put32(value);
        return *this;
    }
    WCmlStreamWriter &operator<<(const QString &value);
    WCmlStreamWriter &operator<<(const QByteArray &value);
    WCmlStreamWriter &operator<<(const QUuid &value);
    WCmlStreamWriter &operator<<(const QUrl &value);
    WCmlStreamWriter &operator<<(const QSize &value);
    // Values whose width the overloads above would silently change.
    WCmlStreamWriter &operator<<(const char *) = delete;
    WCmlStreamWriter &operator<<(char) = delete;
    WCmlStreamWriter &operator<<(quint8) = delete;
    WCmlStreamWriter &operator<<(qint16) = delete;
    WCmlStreamWriter &operator<<(quint16) = delete;
    WCmlStreamWriter &operator<<(qint64) = delete;
    WCmlStreamWriter &operator<<(quint64) = delete;
    WCmlStreamWriter &operator<<(float) = delete;
    WCmlStreamWriter &operator<<(double) = delete;

    // A 32-bit value in little-endian order, as the raw values of the
    // stream form are written.
    void putRaw32(quint32 value)
    {
        char *p = room(4);
        p[0] = char(value);
        p[1] = char(value >> 8);
        p[2] = char(value >> 16);
        p[3] = char(value >> 24);
    }

private:
    // Room for n more bytes; the pointer is valid until the next call.
    char *room(qsizetype n)
    {
        if (Q_UNLIKELY(m_limit - m_cursor < n))
            grow(n);
        char *at = m_cursor;
        m_cursor += n;
        return at;
    }
    void grow(qsizetype n);
    void put32(quint32 value)
    {
        char *p = room(4);
        p[0] = char(value >> 24);
        p[1] = char(value >> 16);
        p[2] = char(value >> 8);
        p[3] = char(value);
    }

    QByteArray *m_target;
    // Within the target's data while writing (null before the first value
    // and after finish()).
    char *m_cursor = nullptr;
    char *m_limit = nullptr;
};

// Every element of the CML stream form written directly (the same code as
// the element's writer to Qt's stream).
WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCml &value);
WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlAltList &value);
WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlBodyElementList &value);
WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlCAlt &value);
WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlCC &value);
WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlCMap &value);
WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlCP &value);
WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlCS &value);
WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlContentElementList &value);
WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlControl &value);
WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlControlElementList &value);
WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlForm &value);
WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlImagearea &value);
WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlImagemap &value);
WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlImg &value);
WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlLink &value);
WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlOptgroup &value);
WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlOptitem &value);
WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlSymbol &value);

// A value-form list: quint32 count, then each element.
template <class T>
WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlChildObjectList<T> &list)
{
    stream << quint32(list.size());
    for (T *item : list)
        stream << *item;
    return stream;
}

#endif
