#pragma once
#include <QObject>
#include <QString>

// Numbers of the well-known files; the enumerator names double as element
// names of the directory manifest.
class WFile : public QObject
{
    Q_OBJECT
public:
    enum FileIdentifier {
        StartMarker = 0,
        UserConfigFile,
        LauncherConfigFile,
        GlobalConfigFile,
        CommonGlobalConfigFile,
        LogFile,
        UserWordListFile,
        ManualFile,
        EndMarker
    };
    Q_ENUM(FileIdentifier)

    static QString stringFromFileIdentifier(FileIdentifier id);
    static FileIdentifier fileIdentifierFromString(const QString& name);

private:
    WFile();
    virtual ~WFile();
};
