#pragma once
#include "WDir.h"
#include "WFile.h"

#include <QDir>
#include <QDomElement>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class WLockedFile;

// Where every well-known directory and file of the system lives on this
// machine. Answers come from the directory manifest "directories.xml" beside
// the program, else from built-in fallbacks over the operating system's
// folders and, for the legacy picture and document folders, from registry
// keys left by older products.
//
// Manifest paths may use the macros $(UserData), $(UserDocuments),
// $(UserPictures), $(ProgramFiles), $(SharedDocuments), $(SharedPictures),
// $(SharedApplicationData), $(SharedDesktop) and $(ApplicationName). A path
// that is still relative after the macros are replaced is taken relative to
// the folder that holds the manifest (the program folder), so a manifest
// installed beside the programs in a build tree can say "../share/sdb".
//
// The provider also holds this process's lock file in the user temporary
// directory: every running program keeps a shared lock on its own ".lck"
// file there, and the directory is emptied only by the last one to leave.
// The user temporary directory is private to the user (mode 0700).
class WDirectoryProvider : public QObject
{
    Q_OBJECT
public:
    static const QString m_pellixString;

    WDirectoryProvider(const QString& moduleName, bool createDirectories, QObject* parent = nullptr);
    // As above, with the folder that holds the manifest and stands for the
    // program folder given explicitly (the default is the executable's folder).
    WDirectoryProvider(const QString& moduleName, bool createDirectories,
                       const QString& programFolder, QObject* parent = nullptr);
    ~WDirectoryProvider() override;

    void buildDelayedDirectoryList(bool createDirectories);

    QString path(WDir::DirectoryIdentifier id) const;
    QDir dir(WDir::DirectoryIdentifier id) const;
    QString filename(WFile::FileIdentifier id) const;
    QFileInfo fileInfo(WFile::FileIdentifier id) const;

    QString temporaryFileTemplate(const QString& extension, const QString& name) const;
    bool hasAllUserAccess();
    QString installationLocale() const { return m_installationLocale; }
    QString OSUserDocPath() const;
    // Lower-cases path in place.
    bool isUserGraphic(QString& path);
    QString correctColorFile(const QString& path, bool colour);
    void removeTempPathContents();

    static QString getAPISafeFilePath(const QString& path);

    // Empty, or a sentence for the person: the folder shared by every user
    // that a setting names cannot be written by them, and where what they
    // keep for every user goes instead.
    QString sharedFolderNote() const;

    // The module name and the name used in the fallback paths.
    QString moduleName() const { return m_moduleName; }
    QString applicationNameForPaths() const { return m_applicationNameForPaths; }

protected:
    void discoverOSDirectories();
    void buildDirectoryList(const QDomElement& directories, bool create);
    void buildFileList(const QDomElement& files);
    static QString getApplicationNameForPaths(const QDomElement& documentElement, const QString& moduleName);
    bool confirmDirectoryPath(WDir::DirectoryIdentifier id, const QString& path, bool create);
    void confirmFilePath(WFile::FileIdentifier id, const QString& path);
    void resolveAliases(QString& path) const;
    QString getFallbackDirectoryPath(WDir::DirectoryIdentifier id, bool allowDelay);
    QString getFallbackFilePath(WFile::FileIdentifier id);
    QString getLegacyVantrelDirectoryFromRegistry(const QString& dialect);
    QString getLegacyResourceDirectoryFromRegistry(int n, const QString& dialect);
    QString getLegacyFNK2ResourceDirectoryFromRegistry(int n, const QString& dialect);
    static void deleteDirectoryAndContents(const QString& directory, bool removeSelf);
    void aquireTemporaryFileLock();
    void releaseTemporaryFileLock();
    bool temporaryFilesLocked();

private:
    // The operating system's language name ("Danish", "English_UK") and the
    // interface locale dialect, as the application object reports them
    // (without one, from the default QLocale).
    QString systemLocale() const;
    QString localeDialect() const;

    void construct(bool createDirectories);
    // The launcher's file and the folder of saved interfaces, where this
    // user cannot write the shared place, in the user's own folders.
    void keepInterfacesWritable(bool create);
    bool isInstallationFolder(const QString& path) const;
    QString resolveManifestText(const QString& text) const;
    QString secureUserTemp(const QString& path);

    WLockedFile* m_lockFile = nullptr;
    QHash<int, QString> m_directories;
    QHash<int, QString> m_files;
    QList<WDir::DirectoryIdentifier> m_localeFolders;
    QList<WDir::DirectoryIdentifier> m_delayed;
    QList<WFile::FileIdentifier> m_localeVariantFiles;
    QList<WDir::DirectoryIdentifier> m_localeVariantDirectories;

    QDir m_programFolder;
    QDir m_userApplicationData;
    QDir m_userDocuments;
    QDir m_userPictures;
    QDir m_programFiles;
    QDir m_sharedDocuments;
    QDir m_sharedPictures;
    QDir m_sharedApplicationData;
    QDir m_sharedDesktop;

    QString m_installationLocale;
    QString m_moduleName;
    QString m_applicationNameForPaths;
    QString m_sharedFolderNote;
    bool m_manifestRead = false;
};
