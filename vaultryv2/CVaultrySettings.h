#pragma once
#include <QString>

// The few values the program keeps, each addressed by a section
// ("Vaultry\Application", "Resources\ResDir2", ...) and a value name, in one of two
// INI files named after the product: the user's own choices
// (<config>/Pellix/Vantrel_Sp.ini, or Vantrel_Sp.ini in
// $PARLANCE_USER_CONFIG_DIR where the suite's user values are) and what the installation laid down for
// every user of the computer (<shared data>/Pellix/Vantrel_Sp.ini: the
// shared document folder and the numbered resource drawers).
class CVaultrySettings
{
public:
    static QString UserFile();
    static QString MachineFile();

    static QString ReadUserSetting(const QString& section, const QString& name, const QString& defaultValue);
    static void WriteUserSetting(const QString& section, const QString& name, const QString& value);
    static int ReadMachineInt(const QString& section, const QString& name, int defaultValue);
    // The machine-wide value; the default when the section is missing, the
    // empty text when only the value is; "use default" gives the installed
    // folder of the document folder and of drawers 2, 3, 4 and 7; one
    // trailing backslash or slash is dropped.
    static QString GetMachinePath(const QString& section, const QString& name, const QString& defaultValue);

    // A computer whose installation laid down no machine file still has the
    // drawers the suite ships: the folders its directory manifest beside the
    // program names (drawer 1 other makers' pictures, 2 the maker's
    // resources, 3 and 4 the user's older pictures, 7 the picture sets).
    // The program sets this at start; without it (or with an empty folder)
    // a missing file names no drawer.
    static void UseInstalledDrawers(const QString& programFolder);

    // The drawer's folder ("" when it has none) and its display name.
    static QString DrawerFolder(int drawer);
    static QString DrawerAlias(int drawer);
    static int DrawerCount();

private:
    CVaultrySettings() = delete;
};
