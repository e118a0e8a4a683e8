/*
 * Wraps a CBridgeLinker in an opaque handle and gives its operations C signatures. The calls that
 * need a connection check the handle first, then the connection, then the arguments, so the result
 * code tells which of these was wrong. Texts are converted on the way in, and results leave as
 * malloc blocks that the caller hands back for freeing. Outputs are written only on S_OK.
 */
#include "linkwelllinker.h"

#include "CBridgeLinker.h"

#include <QStringList>
#include <cstdlib>
#include <cstring>

struct LinkwellLinker {
    CBridgeLinker linker;
};

namespace {

// Adds a zero byte after the content, so texts are proper C strings: three bytes take a block of
// four, and empty input still gives a block of one. Returns null when the allocation fails.
char* copyOut(const QByteArray& bytes)
{
    char* block = static_cast<char*>(std::malloc(size_t(bytes.size()) + 1));
    if (!block)
        return nullptr;
    std::memcpy(block, bytes.constData(), size_t(bytes.size()));
    block[bytes.size()] = '\0';
    return block;
}

// text must be a reference: callers fill it inside another argument of the same call, and a copy
// might be made before that argument is evaluated.
uint32_t textOut(uint32_t result, const QString& text, char** value)
{
    if (result == CBridgeLinker::S_OK)
        *value = copyOut(text.toUtf8());
    return result;
}

} // namespace

extern "C" {

LinkwellLinker* linkwelllinker_create(void)
{
    return new LinkwellLinker;
}

// Deletes the handle alone; the application that Connect started lives on. Null is accepted.
void linkwelllinker_release(LinkwellLinker* linker)
{
    delete linker;
}

// Frees with the same C runtime that allocated the block, which need not be the caller's.
void linkwelllinker_free(void* block)
{
    std::free(block);
}

uint32_t linkwelllinker_connect(LinkwellLinker* linker, const char* const* arguments, int count,
                                const char* moduleName)
{
    // Null arguments are allowed when count is zero or less, since the loop then reads nothing.
    if (!linker || !moduleName || (count > 0 && !arguments))
        return CBridgeLinker::E_INVALIDARG;
    QStringList list;
    // Arguments come in the local encoding, unlike the UTF-8 module name. A null entry becomes an
    // empty text, which keeps the positions of those after it.
    for (int i = 0; i < count; ++i)
        list << QString::fromLocal8Bit(arguments[i] ? arguments[i] : "");
    return linker->linker.Connect(list, QString::fromUtf8(moduleName));
}

uint32_t linkwelllinker_read_setting(LinkwellLinker* linker, const char* settingPath, char** value)
{
    if (!linker)
        return CBridgeLinker::E_INVALIDARG;
    if (!linker->linker.isConnected())
        return CBridgeLinker::E_HANDLE;
    if (!value || !settingPath)
        return CBridgeLinker::E_INVALIDARG;
    QString text;
    return textOut(linker->linker.ReadSetting(QString::fromUtf8(settingPath), &text), text, value);
}

uint32_t linkwelllinker_write_user_setting(LinkwellLinker* linker, const char* settingPath, const char* value)
{
    if (!linker)
        return CBridgeLinker::E_INVALIDARG;
    if (!linker->linker.isConnected())
        return CBridgeLinker::E_HANDLE;
    // An empty value passes; only a null pointer is refused.
    if (!value || !settingPath)
        return CBridgeLinker::E_INVALIDARG;
    return linker->linker.WriteUserSetting(QString::fromUtf8(settingPath), QString::fromUtf8(value));
}

uint32_t linkwelllinker_get_known_directory_path(LinkwellLinker* linker, const char* directoryId, char** value)
{
    if (!linker)
        return CBridgeLinker::E_INVALIDARG;
    if (!linker->linker.isConnected())
        return CBridgeLinker::E_HANDLE;
    if (!value || !directoryId)
        return CBridgeLinker::E_INVALIDARG;
    QString text;
    return textOut(linker->linker.GetKnownDirectoryPath(QString::fromUtf8(directoryId), &text), text, value);
}

uint32_t linkwelllinker_get_known_file_path(LinkwellLinker* linker, const char* fileId, char** value)
{
    if (!linker)
        return CBridgeLinker::E_INVALIDARG;
    if (!linker->linker.isConnected())
        return CBridgeLinker::E_HANDLE;
    if (!value || !fileId)
        return CBridgeLinker::E_INVALIDARG;
    QString text;
    return textOut(linker->linker.GetKnownFilePath(QString::fromUtf8(fileId), &text), text, value);
}

uint32_t linkwelllinker_get_symbol_png(LinkwellLinker* linker, const char* symbolPath, uint32_t maxWidth,
                                       uint32_t maxHeight, uint32_t* pngWidth, uint32_t* pngHeight,
                                       uint32_t* pngDataSize, unsigned char** pngData)
{
    if (!linker)
        return CBridgeLinker::E_INVALIDARG;
    if (!linker->linker.isConnected())
        return CBridgeLinker::E_HANDLE;
    if (!symbolPath || !pngData)
        return CBridgeLinker::E_INVALIDARG;
    QByteArray bytes;
    quint32 w = 0, h = 0, size = 0;
    // A missing size pointer is passed on as null, which GetSymbolPNG answers with E_INVALIDARG.
    // The writes after the early return therefore find all three size pointers set.
    const uint32_t result = linker->linker.GetSymbolPNG(QString::fromUtf8(symbolPath), maxWidth, maxHeight,
                                                        pngWidth ? &w : nullptr, pngHeight ? &h : nullptr,
                                                        pngDataSize ? &size : nullptr, &bytes);
    if (result != CBridgeLinker::S_OK)
        return result;
    *pngWidth = w;
    *pngHeight = h;
    *pngDataSize = size;
    *pngData = reinterpret_cast<unsigned char*>(copyOut(bytes));
    return result;
}

} // extern "C"
