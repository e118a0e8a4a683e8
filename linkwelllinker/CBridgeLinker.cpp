/*
 * Brings up the suite's application object inside the calling process and answers requests through
 * it. Connect adopts an application that exists already or builds one on argument storage that
 * lasts as long as the process, and it records the application in m_app only after startup has
 * succeeded. The other operations check m_app first, then any output pointers, and then turn to
 * the application's settings, directory provider or picture cache. Instances share the application
 * and do not delete it.
 */
#include "CBridgeLinker.h"

#include "PellixGuiApp.h"
#include "WBridgeContext.h"
#include "WDir.h"
#include "WDirectoryProvider.h"
#include "WException.h"
#include "WFile.h"
#include "WPictureRenderer.h"
#include "WResourceCache.h"
#include "WXmlSettings.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <cstring>
#include <vector>

namespace {

// The application object keeps the argument count and vector it was given
// for as long as it lives: they stay here for the life of the process.
int& argumentCount()
{
    static int count = 0;
    return count;
}

// Owns the bytes that argumentVector() points into, so it must stay unchanged once that vector has
// been filled.
std::vector<QByteArray>& argumentTexts()
{
    static std::vector<QByteArray> texts;
    return texts;
}

std::vector<char*>& argumentVector()
{
    static std::vector<char*> vector;
    return vector;
}

} // namespace

CBridgeLinker::CBridgeLinker() = default;

CBridgeLinker::~CBridgeLinker() = default;

quint32 CBridgeLinker::Connect(const QStringList& commandLine, const QString& moduleName)
{
    PellixGuiApp* app = nullptr;
    if (PellixGuiApp::exists()) {
        app = &PellixGuiApp::app();
    } else {
        // A program that runs its own application object cannot host the
        // suite's.
        if (QCoreApplication::instance())
            return E_FAIL;
        argumentTexts().clear();
        for (const QString& argument : commandLine)
            argumentTexts().push_back(argument.toLocal8Bit());
        // An empty command line still needs a program name in first place; the module name stands
        // in for it.
        if (argumentTexts().empty())
            argumentTexts().push_back(moduleName.toLocal8Bit());
        argumentVector().clear();
        for (QByteArray& text : argumentTexts())
            argumentVector().push_back(text.data());
        // Three arguments give four pointers, the last one null, as the convention for argument
        // vectors asks.
        argumentVector().push_back(nullptr);
        // Only the first argument reaches the library as the program's.
        argumentCount() = 1;
        // The linker symbolises nothing itself; it waits for the bridge as
        // long as a program that works on alone, and never restarts its
        // host when no bridge answers.
        app = &PellixGuiApp::initialise(argumentCount(), argumentVector().data(), moduleName,
                                        parlancore::BridgeSymboliser, parlancore::PictureCacheService,
                                        parlancore::ParlancoreFlags(parlancore::WaitForBridgeAcknowledgement
                                                                    | WBridgeContext::WorkAloneWithoutBridge));
    }
    // Both branches arrive here, so a later instance's Connect runs localisation and startup on
    // the shared application as well.
    app->initializeLocalization(app, app->directoryProvider()->path(WDir::ProgramLocale) + moduleName, QString());
    try {
        app->startup();
    } catch (const WException&) {
        // m_app is not touched on this path, so a first Connect that throws leaves the instance
        // answering E_HANDLE.
        return E_FAIL;
    }
    m_app = app;
    return S_OK;
}

// Cuts at the last separator, with backslashes turned into slashes first. "a\b\c" gives group
// "a/b" and name "c"; "a/b/" gives "a/b" and no name; "abc" has no separator and becomes the
// group, again with no name.
void CBridgeLinker::splitPath(const QString& path, QString& group, QString& name)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = p.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) {
        group = p;
        name.clear();
        return;
    }
    group = p.left(slash);
    name = p.mid(slash + 1);
}

quint32 CBridgeLinker::ReadSetting(const QString& settingPath, QString* value)
{
    if (!m_app)
        return E_HANDLE;
    if (!value)
        return E_INVALIDARG;
    QString group, name;
    splitPath(settingPath, group, name);
    WXmlSettings& settings = m_app->settings();
    // The settings object is shared with the rest of the application, so the key that was current
    // is kept and put back after the read.
    const QString previous = settings.setKey(group);
    *value = name.isEmpty() ? QString() : settings.readValue(name);
    settings.setKey(previous);
    // A null string, such as the one chosen for an empty name, is turned into an empty one that is
    // not null.
    if (value->isNull())
        *value = QLatin1String("");
    return S_OK;
}

quint32 CBridgeLinker::WriteUserSetting(const QString& settingPath, const QString& value)
{
    if (!m_app)
        return E_HANDLE;
    QString group, name;
    splitPath(settingPath, group, name);
    WXmlSettings& settings = m_app->settings();
    // The key changes for this one write and is then restored, as in ReadSetting.
    const QString previous = settings.setKey(group);
    settings.writeLocalValue(name, value);
    settings.setKey(previous);
    return S_OK;
}

quint32 CBridgeLinker::GetKnownDirectoryPath(const QString& directoryId, QString* value)
{
    if (!m_app)
        return E_HANDLE;
    if (!value)
        return E_INVALIDARG;
    // The two markers only bound the range and name no folder, so an identifier equal to either is
    // refused too.
    const int id = int(WDir::directoryIdentifierFromString(directoryId));
    if (id <= int(WDir::StartMarker) || id >= int(WDir::EndMarker))
        return NotFound;
    *value = QDir::toNativeSeparators(m_app->directoryProvider()->path(WDir::DirectoryIdentifier(id)));
    return S_OK;
}

quint32 CBridgeLinker::GetKnownFilePath(const QString& fileId, QString* value)
{
    if (!m_app)
        return E_HANDLE;
    if (!value)
        return E_INVALIDARG;
    const int id = int(WFile::fileIdentifierFromString(fileId));
    // The same range test as for folders, with both ends excluded.
    if (id <= int(WFile::StartMarker) || id >= int(WFile::EndMarker))
        return NotFound;
    *value = QDir::toNativeSeparators(m_app->directoryProvider()->filename(WFile::FileIdentifier(id)));
    return S_OK;
}

// Vector pictures are painted at their final size, other formats are scaled from the cached
// pixmap. The outputs are written only after a picture exists, so a failing call leaves them as
// they were.
quint32 CBridgeLinker::GetSymbolPNG(const QString& symbolPath, quint32 maxWidth, quint32 maxHeight, quint32* pngWidth,
                                    quint32* pngHeight, quint32* pngDataSize, QByteArray* pngData)
{
    if (!m_app)
        return E_HANDLE;
    if (!pngData || !pngDataSize || !pngWidth || !pngHeight)
        return E_INVALIDARG;
    WResourceCache* cache = m_app->resourceCache();
    WPictureRenderer* renderer = m_app->pictureRenderer();
    if (!cache || !renderer)
        return NotFound;
    const QString file = cache->decodeGraphicPath(symbolPath, true);
    if (file.isEmpty())
        return E_INVALIDARG;
    // A maximum beyond what the picture code takes counts as none.
    const QSize bound(maxWidth > quint32(INT_MAX) ? 0 : int(maxWidth), maxHeight > quint32(INT_MAX) ? 0 : int(maxHeight));
    QImage result;
    if (WPictureRenderer::vectorFormats().contains(cache->formatForFilename(file))) {
        const QPicture picture = cache->getPicture(file);
        if (!picture.isNull()) {
            const QRect box = picture.boundingRect();
            // right() - left() + 1 is the width in whole pixels. A box of 100 x 50 within a bound
            // of 200 x 200 becomes 200 x 100: small pictures are enlarged as well.
            const QSize size = QSize(box.right() - box.left() + 1, box.bottom() - box.top() + 1)
                                   .scaled(bound, Qt::KeepAspectRatio);
            // A zero in the bound scales the size to nothing; the result then stays null and the
            // call answers NotFound.
            if (!size.isEmpty()) {
                QPixmap pixmap(size);
                // The alpha of 0 makes the ground transparent, so parts the picture does not paint
                // stay clear in the PNG.
                pixmap.fill(QColor(255, 255, 255, 0));
                renderer->drawPictureToPixmap(picture, pixmap);
                result = pixmap.toImage();
            }
        }
    } else {
        const QPixmap pixmap = cache->getPixmap(file);
        if (!pixmap.isNull() && !bound.isEmpty())
            result = pixmap.scaled(bound, Qt::KeepAspectRatio, Qt::FastTransformation).toImage();
    }
    if (result.isNull())
        return NotFound;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    result.save(&buffer, "PNG");
    *pngWidth = quint32(result.width());
    *pngHeight = quint32(result.height());
    *pngDataSize = quint32(bytes.size());
    *pngData = bytes;
    return S_OK;
}
