#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

class PellixGuiApp;

// What a program outside the suite can ask of it: the suite's settings, its
// well-known folders and files, and symbol pictures as PNG. Connect starts
// the suite's library inside the calling process as a client of the bridge
// program (once per process; later instances share it); every other
// operation answers E_HANDLE until this instance is connected.
//
// The results are the codes of the interface this stands in for: S_OK (0),
// E_HANDLE (not connected), E_INVALIDARG (a missing output, or a symbol
// path that resolves to nothing), E_FAIL (the library could not start) and
// the plain value 1168 (not found: an unknown folder or file name, or a
// picture that cannot be loaded; not a failure code).
class CBridgeLinker
{
public:
    enum Result : quint32 {
        S_OK = 0,
        E_HANDLE = 0x80070006u,
        E_INVALIDARG = 0x80070057u,
        E_FAIL = 0x80004005u,
        NotFound = 1168
    };

    CBridgeLinker();
    ~CBridgeLinker();

    // commandLine: the program's arguments (only the first reaches the
    // library as the program's); moduleName: the name its settings and
    // folders are kept under.
    quint32 Connect(const QStringList& commandLine, const QString& moduleName);
    bool isConnected() const { return m_app != nullptr; }

    // "a/b/c" or "a\b\c": the value c under the key a/b (empty when there
    // is no name after the last separator).
    quint32 ReadSetting(const QString& settingPath, QString* value);
    quint32 WriteUserSetting(const QString& settingPath, const QString& value);
    // A folder or file by its identifier's exact name ("LexicalWordlists"),
    // with native separators ("\" as the interface gives them).
    quint32 GetKnownDirectoryPath(const QString& directoryId, QString* value);
    quint32 GetKnownFilePath(const QString& fileId, QString* value);
    // The symbol at a stored path (path markers allowed, colour variant
    // preferred) scaled to fit maxWidth x maxHeight, keeping its aspect
    // ratio, as PNG bytes.
    quint32 GetSymbolPNG(const QString& symbolPath, quint32 maxWidth, quint32 maxHeight, quint32* pngWidth,
                         quint32* pngHeight, quint32* pngDataSize, QByteArray* pngData);

private:
    static void splitPath(const QString& path, QString& group, QString& name);

    PellixGuiApp* m_app = nullptr;
};
