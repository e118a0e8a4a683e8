/*
 * Turns a tree of objects into bytes and back, with the same Serialize calls serving both ways.
 * The two-way members look at the mode and pass on to a Write or Read member; writes append to
 * m_data, while reads move m_pos forward after a length check. WriteObject and ReadObject call
 * Serialize, which may come back to them for children, and both number classes and objects in
 * m_map in the same order, since tags refer to those numbers. Classes must be registered before a
 * document that names them is loaded.
 */
#include "CArchive.h"
#include "CArchiveObject.h"

#include <QHash>

#include <cstring>

namespace {

constexpr quint16 NullTag = 0x0000;
constexpr quint16 NewClassTag = 0xFFFF;
constexpr quint16 ClassTag = 0x8000;
// Short tags hold indexes up to 0x7FFE. This value announces a DWORD tag instead, so index 0x7FFF
// itself must already take the long form.
constexpr quint16 BigObjectTag = 0x7FFF;
constexpr quint32 BigClassTag = 0x80000000u;
constexpr quint16 Schema = 1;

QHash<QByteArray, CArchive::Factory>& factories()
{
    // Being local to the function, the table is built on first use, so registrations run during
    // static initialisation find it ready in whatever order they come.
    static QHash<QByteArray, CArchive::Factory> f;
    return f;
}

} // namespace

CArchive::CArchive() : m_mode(Store)
{
    m_map.append(MapEntry{}); // index 0 is the null object
}

CArchive::CArchive(const QByteArray& data) : m_mode(Load), m_data(data)
{
    m_map.append(MapEntry{});
}

CArchive::~CArchive()
{
    // Only dropped objects are deleted here. Those that ReadObject returned belong to the caller,
    // and stored ones are merely pointed at.
    qDeleteAll(m_discarded);
}

void CArchive::RegisterClass(const char* name, Factory factory)
{
    // Registering a name again replaces its earlier factory.
    factories().insert(QByteArray(name), std::move(factory));
}

void CArchive::fail(const char* reason) const
{
    throw CArchiveException(QString::fromUtf8(reason));
}

void CArchive::need(qint64 count) const
{
    // Comparing with what is left, rather than adding count to m_pos, keeps a huge count from
    // overflowing.
    if (count < 0 || count > m_data.size() - m_pos)
        fail("El archivo termina antes que el documento.");
}

// ---- writing

void CArchive::WriteBytes(const QByteArray& bytes)
{
    m_data.append(bytes);
}

void CArchive::WriteByte(quint8 v)
{
    m_data.append(char(v));
}

void CArchive::WriteWord(quint16 v)
{
    // Splitting the value by shifts puts the low byte first whatever the byte order of the
    // machine.
    const char b[2] = {char(v & 0xFF), char(v >> 8)};
    m_data.append(b, 2);
}

void CArchive::WriteDword(quint32 v)
{
    const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    m_data.append(b, 4);
}

void CArchive::WriteInt(qint32 v)
{
    WriteDword(quint32(v));
}

void CArchive::WriteString(const QString& s)
{
    // The length counts UTF-16 units, not bytes: "abc" is stored as FF FE FF 03 61 00 62 00 63 00.
    // From 255 units on, the length byte is FF and a WORD follows; from 0xFFFE on, that WORD is
    // FFFF and a DWORD follows.
    const quint32 n = quint32(s.size());
    WriteByte(0xFF);
    WriteWord(0xFFFE);
    if (n < 255) {
        WriteByte(quint8(n));
    } else if (n < 0xFFFE) {
        WriteByte(0xFF);
        WriteWord(quint16(n));
    } else {
        WriteByte(0xFF);
        WriteWord(0xFFFF);
        WriteDword(n);
    }
    for (QChar c : s)
        WriteWord(c.unicode());
}

void CArchive::WriteSizedText(const QString& s)
{
    // The byte count includes the closing NUL, so "ab" gives 2 * 2 + 2 = 6.
    WriteDword(quint32(s.size() * 2 + 2));
    for (QChar c : s)
        WriteWord(c.unicode());
    WriteWord(0);
}

void CArchive::WriteCount(quint32 count)
{
    // 0xFFFF marks the long form, so a count of exactly 65535 must be written as a DWORD as well.
    if (count < 0xFFFF) {
        WriteWord(quint16(count));
    } else {
        WriteWord(0xFFFF);
        WriteDword(count);
    }
}

void CArchive::WriteObject(CArchiveObject* object)
{
    if (!object) {
        WriteWord(NullTag);
        return;
    }
    // An object met before is written as its index only, so shared objects are stored once and
    // cycles end.
    const auto seen = m_storedObjects.constFind(object);
    if (seen != m_storedObjects.constEnd()) {
        const quint32 i = seen.value();
        if (i < BigObjectTag) {
            WriteWord(quint16(i));
        } else {
            WriteWord(BigObjectTag);
            WriteDword(i);
        }
        return;
    }
    const QByteArray name(object->ClassName());
    const qsizetype known = m_storedClasses.indexOf(name);
    if (known < 0) {
        WriteWord(NewClassTag);
        WriteWord(Schema);
        WriteWord(quint16(name.size()));
        WriteBytes(name);
        m_storedClasses.append(name);
        // The class takes the next index, in step with its name in m_storedClasses. For the first
        // object stored, the class gets 1 and the object 2; a second object of that class is
        // written with tag 0x8001 and gets 3.
        m_storedClassIndex.append(qint32(m_map.size()));
        m_map.append(MapEntry{true, name, nullptr});
    } else {
        const quint32 index = quint32(m_storedClassIndex.at(known));
        if (index < BigObjectTag) {
            WriteWord(quint16(ClassTag | index));
        } else {
            WriteWord(BigObjectTag);
            WriteDword(BigClassTag | index);
        }
    }
    // The number is given before Serialize runs, because children take the following ones and may
    // refer back to this object. ReadObject adds its entry at the same point; moving either one
    // would shift every later tag.
    m_storedObjects.insert(object, quint32(m_map.size()));
    m_map.append(MapEntry{false, QByteArray(), object});
    object->Serialize(*this);
}

// ---- reading

int CArchive::PeekByte() const
{
    // Going through uchar keeps a byte of 0xFF at 255, distinct from the -1 for the end.
    return m_pos < m_data.size() ? int(uchar(m_data.at(m_pos))) : -1;
}

QByteArray CArchive::ReadBytes(qint64 count)
{
    // The check comes first because mid would quietly return fewer bytes at the end of the data.
    need(count);
    const QByteArray b = m_data.mid(m_pos, count);
    m_pos += count;
    return b;
}

void CArchive::SkipBytes(qint64 count)
{
    need(count);
    m_pos += count;
}

quint8 CArchive::ReadByte()
{
    need(1);
    return quint8(m_data.at(m_pos++));
}

quint16 CArchive::ReadWord()
{
    need(2);
    const uchar* p = reinterpret_cast<const uchar*>(m_data.constData()) + m_pos;
    m_pos += 2;
    return quint16(p[0] | (p[1] << 8));
}

quint32 CArchive::ReadDword()
{
    need(4);
    const uchar* p = reinterpret_cast<const uchar*>(m_data.constData()) + m_pos;
    m_pos += 4;
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

qint32 CArchive::ReadInt()
{
    return qint32(ReadDword());
}

QString CArchive::ReadString()
{
    bool unicode = false;
    // A length byte below 0xFF starts an 8-bit string. After 0xFF comes a WORD: 0xFFFE marks
    // Unicode, and the length then starts over with a byte of its own; 0xFFFF announces a DWORD;
    // any other value is the 8-bit length.
    quint32 length = ReadByte();
    if (length == 0xFF) {
        quint32 w = ReadWord();
        bool done = false;
        if (w == 0xFFFE) {
            unicode = true;
            length = ReadByte();
            if (length < 0xFF)
                done = true;
            else
                w = ReadWord();
        }
        if (!done)
            length = w < 0xFFFF ? w : ReadDword();
    }
    QString s;
    if (unicode) {
        // Checked before resize, so a false length in a damaged file cannot cause a huge
        // allocation.
        need(qint64(length) * 2);
        s.resize(qsizetype(length));
        const uchar* p = reinterpret_cast<const uchar*>(m_data.constData()) + m_pos;
        for (quint32 i = 0; i < length; ++i)
            s[qsizetype(i)] = QChar(ushort(p[2 * i] | (p[2 * i + 1] << 8)));
        m_pos += qint64(length) * 2;
    } else {
        // The 8-bit form, which older files may hold.
        need(length);
        s = QString::fromLatin1(m_data.constData() + m_pos, qsizetype(length));
        m_pos += length;
    }
    return s;
}

QString CArchive::ReadSizedText()
{
    const quint32 count = ReadDword();
    // The whole block is consumed even when a NUL ends the text early, which leaves the position
    // at the next field. An odd last byte is ignored.
    const QByteArray bytes = ReadBytes(count);
    QString s;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const ushort u = ushort(uchar(bytes.at(i)) | (uchar(bytes.at(i + 1)) << 8));
        if (u == 0)
            break;
        s.append(QChar(u));
    }
    return s;
}

quint32 CArchive::ReadCount()
{
    quint32 count = ReadWord();
    if (count == 0xFFFF)
        count = ReadDword();
    // Every element takes at least its two-byte tag.
    if (qint64(count) * 2 > Remaining())
        fail("Una lista del documento cuenta más elementos de los que contiene el archivo.");
    return count;
}

CArchiveObject* CArchive::ReadObject()
{
    const quint16 tag = ReadWord();
    quint32 obTag = 0;
    if (tag == BigObjectTag)
        obTag = ReadDword();
    else
        obTag = (quint32(tag & ClassTag) << 16) | quint32(tag & ~ClassTag);

    QByteArray className;
    if (tag == NewClassTag) {
        const quint16 schema = ReadWord();
        const quint16 length = ReadWord();
        if (length == 0 || length >= 64)
            fail("El documento nombra una clase de longitud incorrecta.");
        className = ReadBytes(length);
        // Checked before the name enters the map, so the factory lookup further down finds an
        // entry for new and repeated classes alike.
        if (!factories().contains(className))
            fail("El documento contiene un objeto de una clase desconocida.");
        if (schema != Schema)
            fail("El documento contiene un objeto de un esquema desconocido.");
        m_map.append(MapEntry{true, className, nullptr});
    } else if (obTag & BigClassTag) {
        const quint32 index = obTag & ~BigClassTag;
        if (index == 0 || index >= quint32(m_map.size()) || !m_map.at(index).isClass)
            fail("El documento se refiere a una clase que no ha nombrado.");
        className = m_map.at(index).className;
    } else {
        if (obTag == NullTag)
            return nullptr;
        if (obTag >= quint32(m_map.size()) || m_map.at(obTag).isClass || !m_map.at(obTag).object)
            fail("El documento se refiere a un objeto que no contiene.");
        // A back-reference yields a clone, not the pointer already handed out, so two places in
        // the model do not own the same object.
        return m_map.at(obTag).object->Clone();
    }
    CArchiveObject* object = factories().value(className)();
    // Entered before Serialize, as in WriteObject, so that the children's numbers match those in
    // the file.
    m_map.append(MapEntry{false, QByteArray(), object});
    Enter();
    try {
        object->Serialize(*this);
    } catch (...) {
        // The map keeps the pointer for back-references; the archive frees it.
        Discard(object);
        throw;
    }
    Leave();
    return object;
}

void CArchive::AnyList(QList<CArchiveObject*>& list)
{
    if (IsStoring()) {
        WriteCount(quint32(list.size()));
        for (CArchiveObject* o : list)
            WriteObject(o);
        return;
    }
    const quint32 count = ReadCount();
    for (quint32 i = 0; i < count; ++i) {
        // Null elements are skipped, so the list may end up shorter than the stored count.
        if (CArchiveObject* o = ReadObject())
            list.append(o);
    }
}

void CArchive::Discard(CArchiveObject* object)
{
    // The search keeps an object discarded twice from being deleted twice by the destructor.
    if (object && !m_discarded.contains(object))
        m_discarded.append(object);
}

void CArchive::Enter()
{
    // 64 nested objects are accepted and the 65th throws. Each Enter that succeeds needs its Leave
    // once the object is read.
    if (++m_depth > MaxDepth)
        fail("El documento anida sus objetos a demasiada profundidad.");
}

void CArchive::Leave()
{
    --m_depth;
}

// ---- both directions

void CArchive::Int(qint32& v)
{
    if (IsStoring())
        WriteInt(v);
    else
        v = ReadInt();
}

void CArchive::Int(int* values, int count)
{
    // The count is not stored, here or in Rects and Strings, so storing and loading must pass the
    // same number.
    for (int i = 0; i < count; ++i)
        Int(values[i]);
}

void CArchive::Word(quint16& v)
{
    if (IsStoring())
        WriteWord(v);
    else
        v = ReadWord();
}

void CArchive::Dword(quint32& v)
{
    if (IsStoring())
        WriteDword(v);
    else
        v = ReadDword();
}

void CArchive::Byte(quint8& v)
{
    if (IsStoring())
        WriteByte(v);
    else
        v = ReadByte();
}

void CArchive::Double(double& v)
{
    quint64 bits = 0;
    if (IsStoring()) {
        // The bit pattern is copied unchanged, low half first: 1.0 is written as the DWORDs 0 and
        // 0x3FF00000.
        std::memcpy(&bits, &v, 8);
        WriteDword(quint32(bits & 0xFFFFFFFFu));
        WriteDword(quint32(bits >> 32));
    } else {
        const quint64 lo = ReadDword();
        const quint64 hi = ReadDword();
        bits = lo | (hi << 32);
        std::memcpy(&v, &bits, 8);
    }
}

void CArchive::Rect(CRect& r)
{
    // The order of the four sides is part of the file layout.
    Int(r.left);
    Int(r.top);
    Int(r.right);
    Int(r.bottom);
}

void CArchive::Rects(CRect* rects, int count)
{
    for (int i = 0; i < count; ++i)
        Rect(rects[i]);
}

void CArchive::Point(CPoint& p)
{
    Int(p.x);
    Int(p.y);
}

void CArchive::String(QString& s)
{
    if (IsStoring())
        WriteString(s);
    else
        s = ReadString();
}

void CArchive::Strings(QString* strings, int count)
{
    for (int i = 0; i < count; ++i)
        String(strings[i]);
}
