#pragma once
#include "WResourceFileProperty.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Packs the picture files of a folder into a picture package, adding only
// the files that the packages already in a package folder lack, or hold in
// an older release or with other bytes. The working files ("wpack_0.dat.tmp"
// to "wpack_2.dat.tmp" and the text listing "wpack_2.lst.tmp") are written
// in the current folder.
class WImageResourceEncoder : public QObject
{
    Q_OBJECT
public:
    explicit WImageResourceEncoder(QObject* parent = nullptr);
    ~WImageResourceEncoder() override;

    // "PELLIX_IMG_RESOURCEFILE_2007_QUILLPAGE_VERSION_100"
    static const QString RESOURCE_FILE_VER_INFO;
    // "emf", "wmf", "jpg", "jpeg", "png", "bmp"
    static const QStringList PELLIX_RESOURCE_FILTER;

public slots:
    virtual bool PackResourceFiles(const QString& packageFile, const QString& sourceFolder,
                                   const QString& packageFolder, const QString& release);
    // MD5 of the file's content as 32 lower-case hexadecimal digits; empty
    // when the file cannot be read.
    virtual QString qtMD5(const QString& file);

signals:
    void TotalFilesFound(int total);
    void CurrentFileDumpIndex(int index);

private:
    // A file to pack: its listing entry and the path it is read from (the
    // entry's folders are lower-cased; the disk's are not).
    struct Source {
        WResourceFileProperty entry;
        QString path;
    };
    bool DumpFiles(const QString& baseName, const QString& release, QList<Source>& files);
    bool FindFilteredFiles(const QString& folder, QList<Source>& files, const QStringList& suffixes);
    bool FindFilteredInSubDirectories(const QString& top, const QString& folder, QList<Source>& files,
                                      const QStringList& suffixes);
    static bool IsWanted(const QString& name, const QStringList& suffixes);
};
