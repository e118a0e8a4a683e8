#pragma once
#include <QString>

#include <functional>

// The installer action that finds the folder of the installed speech
// components and hands it to the running installation as the property
// "NUANCEINSTALLDIR", so that files can be put beside the speech engine.
// No installer of this platform calls it: the path logic is kept, and the
// installation it reports to is whatever sets the property.
class CVoiceprep
{
public:
    // Sets one property of the running installation.
    using SetProperty = std::function<void(const QString& name, const QString& value)>;

    // The class registration of the speech engine's in-process server.
    static QString ServerKey();

    // The installation folder within the server's file path: the path
    // lower-cased and cut where "speech\components\common" begins (keeping
    // the backslash before it); empty when the path does not run through
    // that folder.
    static QString InstallDirFromServerPath(const QString& serverPath);

    // The action: reads the server's path from the class registrations and
    // sets "NUANCEINSTALLDIR" when it names the speech folder. It always
    // succeeds (0), whatever it found, so an installation never fails
    // because of it.
    static unsigned FindNuanceDirectory(const SetProperty& setProperty);

private:
    CVoiceprep() = delete;
};
