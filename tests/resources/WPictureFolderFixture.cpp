/*
 * Builds a temporary folder tree, writes a manifest naming its folders, and makes the resource
 * cache use a directory provider built from that manifest for as long as the fixture lives. The
 * static helpers make small one-colour pictures as bytes and write them to disk, and need no
 * fixture object. The provider is registered through a static call, so fixtures should not overlap
 * in time: the first one destroyed clears the registration for the other.
 */
#include "WPictureFolderFixture.h"
#include "WDirectoryProvider.h"
#include "WMetafileFixture.h"
#include "WResourceCache.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

WPictureFolderFixture::WPictureFolderFixture()
{
    // Must be set first, since every folder accessor builds its path from m_root.
    m_root = QDir(m_dir.path()).absolutePath() + "/";
    const QString program = m_root + "program/";
    QDir().mkpath(program);
    for (const QString& folder : {resources(), pictures(), thirdParty(), olderResources(), olderPictures(), myPics1(),
                                  outside()})
        QDir().mkpath(folder);
    const QByteArray manifest = "<manifest><directories>"
                                "<PelResources>" + QFile::encodeName(resources()) + "</PelResources>"
                                "<PellixPictures>" + QFile::encodeName(pictures()) + "</PellixPictures>"
                                "<ThirdPartyResources>" + QFile::encodeName(thirdParty()) + "</ThirdPartyResources>"
                                "<LegacyPelResources>" + QFile::encodeName(olderResources()) + "</LegacyPelResources>"
                                "<LegacyPellixPictures>" + QFile::encodeName(olderPictures()) + "</LegacyPellixPictures>"
                                "<LegacyPellixMyPics1>" + QFile::encodeName(myPics1()) + "</LegacyPellixMyPics1>"
                                "<UserTemp>" + QFile::encodeName(temp()) + "</UserTemp>"
                                "</directories></manifest>";
    write(program + "directories.xml", manifest);
    // The manifest has to be on disk before the provider is built, and the provider's list is
    // built before the cache is pointed at it.
    m_provider = std::make_unique<WDirectoryProvider>("Quillpage", false, program);
    m_provider->buildDelayedDirectoryList(true);
    WResourceCache::setDirectoryProvider(m_provider.get());
}

// The cache is detached in the destructor body, before the members are destroyed; otherwise it
// would hold a pointer to a provider that is gone.
WPictureFolderFixture::~WPictureFolderFixture()
{
    WResourceCache::setDirectoryProvider(nullptr);
}

// Replaces an existing file. Returns false when the file can't be opened or fewer bytes were
// accepted than given.
bool WPictureFolderFixture::write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray WPictureFolderFixture::svg(const QColor& color, const QSize& size)
{
    // Each arg() call replaces every occurrence of its marker, so the width fills three places.
    // color.name() has the form #rrggbb and drops alpha.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">"
                          "<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" fill=\"%3\"/></svg>")
        .arg(size.width())
        .arg(size.height())
        .arg(color.name())
        .toUtf8();
}

QByteArray WPictureFolderFixture::png(const QColor& color, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray WPictureFolderFixture::wmf(const QColor& color)
{
    // Pen style 5 draws no outline. The pen is created first and takes slot 0, the brush slot 1,
    // and both must be selected before the rectangle that covers the whole box.
    return WMetafileFixture::Wmf(QRect(0, 0, 100, 100))
        .createPen(5, 0, 0)
        .createBrush(0, WMetafileFixture::rgb(color.red(), color.green(), color.blue()))
        .select(0)
        .select(1)
        .rectangle(QRect(0, 0, 100, 100))
        .bytes();
}
