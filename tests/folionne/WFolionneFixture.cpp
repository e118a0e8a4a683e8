/*
 * Gives a test process-wide state that starts and ends at its defaults, files to work on below a
 * temporary folder, and byte streams built by hand. The constructor and destructor reset the same
 * globals, so only one fixture can live at a time, and it must be made before the test sets
 * anything in them. The file helpers write below the temporary directory, and resourceFolder also
 * registers its folder with the environment. The WBytes methods return the object for chaining and
 * pass wider values down to u8, low byte first.
 */
#include "WFolionneFixture.h"
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CSpeller.h"
#include "CSubDocument.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstring>

WFolionneFixture::WFolionneFixture() : m_dir(std::make_unique<QTemporaryDir>())
{
    CAppEnvironment::Reset();
    CAppEnvironment::SetTempFolder(m_dir->path() + QStringLiteral("/temp/"));
    CAppContext& app = CAppContext::app();
    app = CAppContext();
    // The spelling session follows the settings of the test that opens it.
    CSpeller::SetCurrent(nullptr);
}

// The body runs before m_dir is destroyed, so the globals are reset while the folder still exists;
// QTemporaryDir then removes it.
WFolionneFixture::~WFolionneFixture()
{
    CSpeller::SetCurrent(nullptr);
    // The lists a started program read leave with the test.
    CSpeller::SetExtraSpellings({}, {});
    CSubDocument::SetAbbreviations({});
    CAppEnvironment::Reset();
    CAppContext::app() = CAppContext();
}

QString WFolionneFixture::resourceFolder(int n)
{
    static const char* const names[] = {"", "ThirdPartyResources", "PelResources", "LegacyPellixMyPics1",
                                        "LegacyPellixMyPics2", "", "", "PellixPictures"};
    const QString path = m_dir->path() + QStringLiteral("/Res%1").arg(n);
    QDir().mkpath(path);
    // The range test comes first, so n = 8 never reads past the eight names. Folder 3 becomes the
    // known folder LegacyPellixMyPics1, while 8 goes to the path entry of section
    // Resources\ResDir8.
    if (n >= 1 && n <= 7 && names[n][0])
        CAppEnvironment::SetKnownFolder(QLatin1String(names[n]), path);
    else
        CAppEnvironment::WriteProfileString(QStringLiteral("Resources\\ResDir") + QString::number(n),
                                            QStringLiteral("path"), path);
    return path;
}

QString WFolionneFixture::programFolder(bool teacher)
{
    writeFile(QStringLiteral("bin/directories.xml"),
              "<directories_manifest><directories><Folionne2><SharedDocuments>shared</SharedDocuments>"
              "</Folionne2></directories></directories_manifest>");
    QDir().mkpath(sharedFolder());
    // The teachers' extra spellings, as a new installation has them.
    writeFile(QStringLiteral("bin/shared/Archivos de herramientas/ExtraSpell.txt"), QByteArray());
    // A later call without teacher leaves an Abbrev.txt from an earlier call in place.
    if (teacher)
        writeFile(QStringLiteral("bin/shared/Archivos de herramientas/Abbrev.txt"), "Sr.\r\n");
    return root() + QStringLiteral("/bin");
}

QString WFolionneFixture::writeFile(const QString& relative, const QByteArray& bytes)
{
    const QString path = m_dir->path() + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

QByteArray WFolionneFixture::readFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened and an empty one both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray WFolionneFixture::png(int w, int h, unsigned rgb)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(rgb);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

WBytes& WBytes::u8(int v)
{
    m_bytes.append(char(v & 0xFF));
    return *this;
}

WBytes& WBytes::u16(int v)
{
    return u8(v).u8(v >> 8);
}

WBytes& WBytes::u32(quint32 v)
{
    return u8(int(v & 0xFF)).u8(int((v >> 8) & 0xFF)).u8(int((v >> 16) & 0xFF)).u8(int(v >> 24));
}

WBytes& WBytes::i32(qint32 v)
{
    return u32(quint32(v));
}

WBytes& WBytes::ints(std::initializer_list<qint32> values)
{
    for (qint32 v : values)
        i32(v);
    return *this;
}

WBytes& WBytes::zeros(int count)
{
    for (int i = 0; i < count; ++i)
        i32(0);
    return *this;
}

WBytes& WBytes::rect(qint32 l, qint32 t, qint32 r, qint32 b)
{
    return ints({l, t, r, b});
}

WBytes& WBytes::emptyRects(int count)
{
    return zeros(4 * count);
}

WBytes& WBytes::dbl(double v)
{
    quint64 bits = 0;
    // Copying the bits keeps the exact pattern: 1.0 is 0x3FF0000000000000, written as six zero
    // bytes, F0, 3F.
    std::memcpy(&bits, &v, 8);
    return u32(quint32(bits & 0xFFFFFFFFu)).u32(quint32(bits >> 32));
}

WBytes& WBytes::str(const QString& s)
{
    u8(0xFF).u16(0xFFFE);
    // The length counts UTF-16 units, and each short form gives up its top values as escapes: 254
    // is FE, 255 is FF FF 00, and 65534 already takes the longest form, FF FF FF FE FF 00 00.
    const int n = int(s.size());
    if (n < 255)
        u8(n);
    else if (n < 0xFFFE)
        u8(0xFF).u16(n);
    else
        u8(0xFF).u16(0xFFFF).u32(quint32(n));
    for (QChar c : s)
        u16(c.unicode());
    return *this;
}

WBytes& WBytes::emptyStrings(int count)
{
    for (int i = 0; i < count; ++i)
        str(QString());
    return *this;
}

WBytes& WBytes::sized(const QString& s)
{
    // The count includes the terminator, so "ab" gives 6.
    u32(quint32(s.size() * 2 + 2));
    for (QChar c : s)
        u16(c.unicode());
    return u16(0);
}

WBytes& WBytes::raw(const QByteArray& bytes)
{
    m_bytes.append(bytes);
    return *this;
}

WBytes& WBytes::newClass(const char* name)
{
    u16(0xFFFF).u16(1).u16(int(std::strlen(name)));
    m_bytes.append(name);
    return *this;
}

WBytes& WBytes::classRef(int index)
{
    return u16(0x8000 | index);
}
