#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A clean environment for the page-layout program's model: a temporary
// folder of its own for the program's temporary files and the resource
// folders, every setting and folder forgotten, the picture options at their
// start values.
class WFolionneFixture
{
public:
    WFolionneFixture();
    ~WFolionneFixture();

    QString root() const { return m_dir->path(); }
    // A program folder below the root whose directory manifest names the
    // shared documents folder "<root>/bin/shared" (set the page-layout
    // program's folder to it, so that nothing outside the fixture is
    // touched); its tools folder holds an empty "ExtraSpell.txt"; with
    // teacher, also an "Abbrev.txt" the program can write: it starts as a
    // teacher.
    QString programFolder(bool teacher = false);
    QString sharedFolder() const { return root() + QStringLiteral("/bin/shared"); }
    // Makes resource folder n (1 to 8) a folder below the root, created.
    QString resourceFolder(int n);
    // Writes bytes to a file below the root (folders made); returns its path.
    QString writeFile(const QString& relative, const QByteArray& bytes);
    static QByteArray readFile(const QString& path);
    // A small PNG picture w x h in one colour.
    static QByteArray png(int w, int h, unsigned rgb);

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Little-endian bytes built field by field, as the file formats' tables
// give them, independently of the writers under test.
class WBytes
{
public:
    WBytes& u8(int v);
    WBytes& u16(int v);
    WBytes& u32(quint32 v);
    WBytes& i32(qint32 v);
    WBytes& ints(std::initializer_list<qint32> values);
    WBytes& zeros(int count); // count ints of 0
    WBytes& rect(qint32 l, qint32 t, qint32 r, qint32 b);
    WBytes& emptyRects(int count);
    WBytes& dbl(double v);
    // The archive's Unicode string: FF FE FF, the length, UTF-16LE.
    WBytes& str(const QString& s);
    WBytes& emptyStrings(int count);
    // A carried-file text: byte count, UTF-16LE and a NUL character.
    WBytes& sized(const QString& s);
    WBytes& raw(const QByteArray& bytes);
    // A new class tag with schema 1 and the name.
    WBytes& newClass(const char* name);
    WBytes& classRef(int index);
    const QByteArray& bytes() const { return m_bytes; }
    int size() const { return int(m_bytes.size()); }

private:
    QByteArray m_bytes;
};
