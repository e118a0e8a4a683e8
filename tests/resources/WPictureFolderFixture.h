#pragma once
#include <QColor>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class WDirectoryProvider;

// A scratch set of picture folders behind the path markers, with their
// older folders and a temporary folder, named by a manifest and served to
// the resource cache through a directory provider of their own.
class WPictureFolderFixture
{
public:
    WPictureFolderFixture();
    ~WPictureFolderFixture();

    QString root() const { return m_root; }
    // Folder paths, each ending with "/".
    QString resources() const { return m_root + "Res/"; }
    QString pictures() const { return m_root + "Pics/"; }
    QString thirdParty() const { return m_root + "third/"; }
    QString olderResources() const { return m_root + "oldres/"; }
    QString olderPictures() const { return m_root + "oldpics/"; }
    QString myPics1() const { return m_root + "my1/"; }
    QString temp() const { return m_root + "temp/"; }
    QString outside() const { return m_root + "elsewhere/"; }

    // Writes a file, making its folders.
    static bool write(const QString& path, const QByteArray& bytes);
    // An SVG square of one colour over the whole picture.
    static QByteArray svg(const QColor& color, const QSize& size = QSize(40, 20));
    static QByteArray png(const QColor& color, const QSize& size = QSize(16, 16));
    // A placeable metafile filled with one colour.
    static QByteArray wmf(const QColor& color);

private:
    QTemporaryDir m_dir;
    QString m_root;
    std::unique_ptr<WDirectoryProvider> m_provider;
};
