#pragma once
#include <QByteArray>
#include <QtGlobal>

#include <cstring>

// Little-endian reads from a metafile's bytes. Every read is checked
// against the data: a read past the end gives false and leaves the value
// untouched, so no offset or size taken from a file is used unchecked.
class WMetafileBytes
{
public:
    explicit WMetafileBytes(const QByteArray& data) : m_data(data) {}

    qint64 size() const { return m_data.size(); }
    bool fits(qint64 offset, qint64 length) const
    {
        return offset >= 0 && length >= 0 && offset <= size() && length <= size() - offset;
    }
    bool u8(qint64 offset, quint8& v) const
    {
        if (!fits(offset, 1))
            return false;
        v = quint8(m_data.at(offset));
        return true;
    }
    bool u16(qint64 offset, quint16& v) const
    {
        if (!fits(offset, 2))
            return false;
        const uchar* p = reinterpret_cast<const uchar*>(m_data.constData()) + offset;
        v = quint16(p[0] | (p[1] << 8));
        return true;
    }
    bool i16(qint64 offset, qint16& v) const
    {
        quint16 u = 0;
        if (!u16(offset, u))
            return false;
        v = qint16(u);
        return true;
    }
    bool u32(qint64 offset, quint32& v) const
    {
        if (!fits(offset, 4))
            return false;
        const uchar* p = reinterpret_cast<const uchar*>(m_data.constData()) + offset;
        v = quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
        return true;
    }
    bool i32(qint64 offset, qint32& v) const
    {
        quint32 u = 0;
        if (!u32(offset, u))
            return false;
        v = qint32(u);
        return true;
    }

private:
    const QByteArray& m_data;
};
