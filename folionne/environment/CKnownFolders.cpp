#include "CKnownFolders.h"
#include "CAppEnvironment.h"
#include "WUserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace {

const char* const identifiers[] = {"ProgramFiles",        "SharedDocuments",     "PelResources",       "PellixPictures",
                                   "ThirdPartyResources", "LegacyPellixMyPics1", "LegacyPellixMyPics2"};

// The folder shared by every user, as the suite takes it.
QString sharedRoot()
{
    return WUserFolders::sharedRoot();
}

bool inside(const QString& path, const QString& folder)
{
    const QString f = QDir::cleanPath(folder) + QLatin1Char('/');
    return (QDir::cleanPath(path) + QLatin1Char('/')).startsWith(f);
}

QString programFilesRoot()
{
    const QString env = qEnvironmentVariable("PARLANCE_PROGRAM_FILES");
    return env.isEmpty() ? QStringLiteral("/opt") : env;
}

} // namespace

QHash<QString, QString> CKnownFolders::fromManifest(const QString& programFolder)
{
    QHash<QString, QString> common;
    QHash<QString, QString> module;
    QFile file(QDir(programFolder).filePath(QStringLiteral("directories.xml")));
    if (!file.open(QIODevice::ReadOnly))
        return common;
    QXmlStreamReader xml(&file);
    // The path of open elements: directories_manifest / directories /
    // [Folionne2 /] name.
    QStringList open;
    while (!xml.atEnd() && !xml.hasError()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            open.append(xml.name().toString());
            if (open.size() > 4) {
                xml.skipCurrentElement();
                open.removeLast();
                continue;
            }
            const bool inDirectories = open.size() >= 3 && open.at(1) == QLatin1String("directories");
            if (!inDirectories)
                continue;
            const bool inModule = open.size() == 4 && open.at(2) == ModuleName();
            if (open.size() == 4 && !inModule)
                continue;
            if (open.size() == 3 && open.at(2) == ModuleName())
                continue; // its children follow
            const QString name = open.last();
            const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
            open.removeLast();
            QString path = text;
            if (!path.isEmpty() && QDir::isRelativePath(path))
                path = QDir::cleanPath(QDir(programFolder).absoluteFilePath(path));
            (inModule ? module : common).insert(name, path);
        } else if (token == QXmlStreamReader::EndElement) {
            if (!open.isEmpty())
                open.removeLast();
        }
    }
    // A damaged manifest names nothing: the built-in places serve.
    if (xml.hasError())
        return {};
    for (auto it = module.cbegin(); it != module.cend(); ++it)
        common.insert(it.key(), it.value());
    return common;
}

QString CKnownFolders::builtIn(const QString& id, const QString& programFolder)
{
    if (id == QLatin1String("ProgramFiles"))
        return QDir::cleanPath(programFolder);
    if (id == QLatin1String("SharedDocuments"))
        return sharedRoot() + QStringLiteral("/Documents/Pellix/") + ModuleName();
    if (id == QLatin1String("PelResources"))
        return programFilesRoot() + QStringLiteral("/Pellix/PelResources");
    if (id == QLatin1String("PellixPictures"))
        return programFilesRoot() + QStringLiteral("/Pellix/Pellix Pictures");
    if (id == QLatin1String("ThirdPartyResources"))
        return programFilesRoot() + QStringLiteral("/Pellix/Third Party");
    // The user's own picture folders (resource folders 3 and 4), where the
    // wordlist export copies the pictures it hands to a wordlist: in the
    // user's pictures, made when first used.
    if (id == QLatin1String("LegacyPellixMyPics1") || id == QLatin1String("LegacyPellixMyPics2")) {
        QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        if (pictures.isEmpty() || pictures == QDir::homePath())
            pictures = QDir::homePath() + QStringLiteral("/Pictures");
        return pictures + (id.endsWith(QLatin1Char('1')) ? QStringLiteral("/Pellix/MyPics1") : QStringLiteral("/Pellix/MyPics2"));
    }
    return QString();
}

QHash<QString, QString> CKnownFolders::Read(const QString& programFolder)
{
    const QHash<QString, QString> named = fromManifest(programFolder);
    QHash<QString, QString> result;
    for (const char* id : identifiers) {
        const QString key = QLatin1String(id);
        result.insert(key, named.contains(key) ? named.value(key) : builtIn(key, programFolder));
    }
    // The shared documents the installation brings are read-only: everyone
    // reads them as a student. A copy prepared in the folder shared by
    // every user (an administrator's, or the user's own) is used instead
    // of the installed one, and whoever may write it is a teacher.
    // An administrator's copy is read by the students who may not write it.
    const QString prepared = WUserFolders::sharedRootToRead() + QStringLiteral("/Documents/Pellix/") + ModuleName();
    const QString installed = result.value(QStringLiteral("SharedDocuments"));
    if (installed != prepared && inside(installed, programFolder) && QFileInfo(prepared).isDir())
        result.insert(QStringLiteral("SharedDocuments"), prepared);
    return result;
}

void CKnownFolders::Install(const QString& programFolder)
{
    const QHash<QString, QString> folders = Read(programFolder);
    for (auto it = folders.cbegin(); it != folders.cend(); ++it)
        CAppEnvironment::SetKnownFolder(it.key(), it.value());
}
