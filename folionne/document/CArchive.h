#pragma once
#include "CRect.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <exception>
#include <functional>

class CArchiveObject;
class CSymCoreDoc;

// Why a .fnk archive could not be read.
class CArchiveException : public std::exception
{
public:
    explicit CArchiveException(const QString& reason) : m_reason(reason), m_bytes(reason.toUtf8()) {}
    QString Reason() const { return m_reason; }
    const char* what() const noexcept override { return m_bytes.constData(); }

private:
    QString m_reason;
    QByteArray m_bytes;
};

// The object archive of .fnk documents, byte for byte: little-endian
// integers, the Unicode string form (FF FE FF and a length), object lists
// with class and object tags numbered by one counter from 1. One archive
// either stores into a buffer or loads from one; the Serialize functions of
// the model call the same members in both modes. Loading throws
// CArchiveException on data that ends early or that no model class reads.
class CArchive
{
public:
    enum Mode { Store, Load };

    // Storing into an empty buffer.
    CArchive();
    // Loading from bytes.
    explicit CArchive(const QByteArray& data);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_mode == Store; }
    bool IsLoading() const { return m_mode == Load; }
    const QByteArray& Buffer() const { return m_data; }
    qint64 Position() const { return m_pos; }
    qint64 Remaining() const { return m_data.size() - m_pos; }
    bool AtEnd() const { return m_pos >= m_data.size(); }

    // Both directions.
    void Int(qint32& v);
    void Int(int* values, int count);
    void Word(quint16& v);
    void Dword(quint32& v);
    void Byte(quint8& v);
    void Double(double& v);
    void Rect(CRect& r);
    void Rects(CRect* rects, int count);
    void Point(CPoint& p);
    void String(QString& s);
    void Strings(QString* strings, int count);

    // One direction.
    void WriteInt(qint32 v);
    void WriteWord(quint16 v);
    void WriteDword(quint32 v);
    void WriteByte(quint8 v);
    void WriteString(const QString& s);
    void WriteBytes(const QByteArray& bytes);
    qint32 ReadInt();
    quint16 ReadWord();
    quint32 ReadDword();
    quint8 ReadByte();
    QString ReadString();
    QByteArray ReadBytes(qint64 count);
    void SkipBytes(qint64 count);
    // The next byte without consuming it; -1 at the end.
    int PeekByte() const;

    // Sized text of the carried-file sections: a byte count, then UTF-16LE
    // characters and one NUL character.
    void WriteSizedText(const QString& s);
    QString ReadSizedText();

    // Object lists: a count (WORD, or 0xFFFF and a DWORD), then one object
    // reference per element.
    void WriteCount(quint32 count);
    quint32 ReadCount();
    void WriteObject(CArchiveObject* object);
    CArchiveObject* ReadObject();

    template <class T>
    void List(QList<T*>& list)
    {
        if (IsStoring()) {
            WriteCount(quint32(list.size()));
            for (T* o : list)
                WriteObject(o);
            return;
        }
        const quint32 count = ReadCount();
        for (quint32 i = 0; i < count; ++i) {
            CArchiveObject* o = ReadObject();
            if (!o)
                continue; // null elements are dropped
            if (T* t = dynamic_cast<T*>(o))
                list.append(t);
            else
                Discard(o); // an element of the wrong kind is dropped
        }
    }
    // A list that keeps whatever model objects it holds.
    void AnyList(QList<CArchiveObject*>& list);

    // Objects dropped while loading live until the archive ends, since a
    // later back-reference may still name them.
    void Discard(CArchiveObject* object);

    // The document being stored or loaded (stored picture references,
    // fonts, guides).
    CSymCoreDoc* Document() const { return m_document; }
    void SetDocument(CSymCoreDoc* document) { m_document = document; }

    // Nesting of frames within frames is bounded, so a damaged file cannot
    // exhaust the stack.
    void Enter();
    void Leave();

    using Factory = std::function<CArchiveObject*()>;
    static void RegisterClass(const char* name, Factory factory);

    static constexpr int MaxDepth = 64;

private:
    [[noreturn]] void fail(const char* reason) const;
    void need(qint64 count) const;

    struct MapEntry {
        bool isClass = false;
        QByteArray className;
        CArchiveObject* object = nullptr;
    };

    Mode m_mode;
    QByteArray m_data;
    qint64 m_pos = 0;
    // The counter shared by classes and objects, from 1.
    QList<MapEntry> m_map;
    QList<QByteArray> m_storedClasses; // index in m_map of each written class
    QList<qint32> m_storedClassIndex;
    QHash<CArchiveObject*, quint32> m_storedObjects;
    QList<CArchiveObject*> m_discarded;
    CSymCoreDoc* m_document = nullptr;
    int m_depth = 0;
};
