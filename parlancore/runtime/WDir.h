#pragma once
#include <QObject>
#include <QString>

// Numbers of the well-known directories. The enumerator names are also the
// element names of the directory manifest and the names used in log lines,
// so they must not be renamed; values are contiguous.
class WDir : public QObject
{
    Q_OBJECT
public:
    enum DirectoryIdentifier {
        StartMarker = 0,
        CommonProgramFiles,
        ProgramFiles,
        ProgramLocale,
        ProgramIcons,
        ProgramSound,
        ProgramInterface,
        ProgramStrings,
        ProgramSDB,
        NLPData,
        ProgramUI,
        UserApplicationData,
        UserCommonApplicationData,
        UserDocuments,
        UserPictures,
        UserInterfaces,
        SharedApplicationData,
        SharedCommonApplicationData,
        SharedDocuments,
        Environments,
        EnvironmentTemplates,
        HelpFiles,
        SharedPictures,
        SharedDesktop,
        SharedInterfaceTemplates,
        PelResources,
        SoundResources,
        SampledSpeechResources,
        PellixPictures,
        ThirdPartyResources,
        LegacyThirdPartyResources,
        LegacyPelResources,
        LegacyPellixPictures,
        LegacyPellixMyPics1,
        LegacyPellixMyPics2,
        LegacyVantrelFiles,
        LegacyFNK2MyPics1,
        LegacyFNK2MyPics2,
        UserTemp,
        UserCommonTemp,
        UserTempWordlists,
        UserEvanescentWordlists,
        UserWordlists,
        TopicWordlists,
        ThirdPartyWordlists,
        LexicalWordlists,
        EndMarker
    };
    Q_ENUM(DirectoryIdentifier)

    // The enumerator name, or empty for a value outside the enumeration.
    static QString stringFromDirectoryIdentifier(DirectoryIdentifier id);
    // The value named exactly (case-sensitive; "WDir::Name" accepted too),
    // or -1 when no enumerator has that name.
    static DirectoryIdentifier directoryIdentifierFromString(const QString& name);

private:
    WDir();
    virtual ~WDir();
};
