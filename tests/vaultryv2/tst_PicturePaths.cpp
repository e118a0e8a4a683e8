// Where the editor's pictures come from: the machine-wide settings with
// their "use default" folders, the stored picture paths of the drawers
// (made, split and resolved to files), and which symbol set is installed.
#include "WTestRegistry.h"

#include "CPicturePaths.h"
#include "CTabbedSheet.h"
#include "CVaultrySettings.h"
#include "CVaultryState.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Checks settings and picture paths against real files in one temporary folder tree. initTestCase
// points the environment variables into that tree, init then restores the machine file and clears
// the user file before each case, and the tests add or delete what they need. The tree lasts for
// the whole class, so tests that depend on what drawer 2 contains empty it first. This helper
// writes the files.
void writeText(const QString& path, const QByteArray& text)
{
    // Opening a file for writing does not make its folders, and most paths used here lead through
    // folders that do not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // On failure QVERIFY records it and returns from this helper only; the calling test goes on.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

} // namespace

class tst_PicturePaths : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    QString root() const { return m_root.path(); }
    // Only names the folder. It comes into being when a test writes a file into it, and several
    // cases work with paths that are not on disk.
    QString drawer(int n) const { return root() + QStringLiteral("/drawer%1").arg(n); }

    // The installation's settings: drawers 2, 3, 4 (inside 3) and 7, and
    // whatever a case adds.
    void writeMachine(const QByteArray& extra = QByteArray())
    {
        // numDirs is the highest drawer number and not a count of the sections: 1, 5 and 6 have
        // none.
        QByteArray ini = "[Resources]\nnumDirs=7\n";
        // arg(n) fills both places marked %1, the section's number and the alias, and the second
        // arg fills the path.
        for (int n : {2, 3, 7})
            ini += QStringLiteral("[Resources/ResDir%1]\npath=%2\nalias=Cajon %1\n").arg(n).arg(drawer(n)).toUtf8();
        // Drawer 4 lies inside drawer 3, so a file below it belongs to two drawers; makeStoredPath
        // uses this.
        ini += "[Resources/ResDir4]\npath=" + (drawer(3) + "/inner").toUtf8() + "\n";
        // The extra text follows drawer 4's section, so it must open a section of its own unless
        // its keys are meant for that drawer.
        writeText(CVaultrySettings::MachineFile(), ini + extra);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // Qt Test runs this slot before the first init, so the variables are set by the time init
        // asks for the names of the machine and user files.
        qputenv("PARLANCE_SHARED_ROOT", QFile::encodeName(root() + "/shared"));
        qputenv("PARLANCE_PROGRAM_FILES", QFile::encodeName(root() + "/programs"));
        // Each test class its own user settings, as classes run side by side.
        qputenv("PARLANCE_USER_CONFIG_DIR", QFile::encodeName(root() + "/config"));
    }

    void init()
    {
        // init also runs before each row of a table, so a test may delete or replace the machine
        // file without putting it back.
        writeMachine();
        QFile::remove(CVaultrySettings::UserFile());
    }

    void machinePath_data()
    {
        // What the installation stored (a group and one value in it, or
        // nothing), and what is asked for.
        QTest::addColumn<QString>("group");
        // The stored group is written with a slash, the separator of QSettings, while the section
        // asked for has a backslash. The two must be matched.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("defaultValue");
        QTest::addColumn<QString>("expected");
        const QString programs = root() + "/programs";
        const QString documents = root() + "/shared/Documents";
        // The exact text "use default" is exchanged for a folder that depends on the section, here
        // one below the program files. The value is stored as path and found as PATH.
        QTest::newRow("drawer 2 installed, name in capitals")
            << "Resources/ResDir2" << "path" << "use default" << "Resources\\ResDir2" << "PATH" << ""
            << programs + "/Pellix/Pelresources";
        // Names are matched whatever their case, but this value is not: only the small-letter form
        // is exchanged.
        QTest::newRow("Use Default in capitals stays") << "Resources/ResDir2" << "path" << "Use Default"
                                                       << "Resources\\ResDir2" << "path" << "" << "Use Default";
        // Drawer 5 has no default folder, so the text comes back as it was stored.
        QTest::newRow("no rule for drawer 5") << "Resources/ResDir5" << "path" << "use default"
                                              << "Resources\\ResDir5" << "path" << "" << "use default";
        QTest::newRow("one trailing backslash goes") << "Resources/ResDir6" << "path" << "C:\\x\\"
                                                     << "Resources\\ResDir6" << "path" << "" << "C:\\x";
        QTest::newRow("of two, one goes") << "Resources/ResDir6" << "path" << "C:\\x\\\\"
                                          << "Resources\\ResDir6" << "path" << "" << "C:\\x\\";
        // The section exists through its alias, so the missing path reads as empty. The caller's
        // default counts only when the whole section is absent, as in the next case.
        QTest::newRow("section without the value: empty, not the default")
            << "Resources/ResDir6" << "alias" << "x" << "Resources\\ResDir6" << "path" << "fallback" << "";
        QTest::newRow("no section: the default") << "" << "" << "" << "Resources\\ResDir8" << "path" << "fallback"
                                                 << "fallback";
        // The default is chosen first and "use default" is looked for afterwards, so a caller can
        // pass that text to get the drawer's standard folder.
        QTest::newRow("a default of use default is resolved too")
            << "" << "" << "" << "Resources\\ResDir7" << "path" << "use default" << programs + "/Pellix/Pellix Pictures";
        QTest::newRow("drawer 3") << "Resources/ResDir3" << "path" << "use default" << "Resources\\ResDir3" << "path"
                                  << "" << documents + "/Pellix/Archivos de Vantrel/Imágenes de la lista de palabras/MyPics1";
        QTest::newRow("the shared document folder")
            << "Application" << "Document Path Fixed" << "use default" << "Application" << "document path fixed" << ""
            << documents + "/Pellix/Archivos de Vantrel";
    }
    void machinePath()
    {
        QFETCH(QString, group);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, section);
        QFETCH(QString, name);
        QFETCH(QString, defaultValue);
        QFETCH(QString, expected);
        // Removes what init wrote, so that the file holds only the one value of the case, or does
        // not exist at all.
        QFile::remove(CVaultrySettings::MachineFile());
        if (!group.isEmpty()) {
            // The block ends the life of the QSettings object, which writes the value to disk
            // before GetMachinePath reads the file.
            QSettings ini(CVaultrySettings::MachineFile(), QSettings::IniFormat);
            ini.setValue(group + QLatin1Char('/') + key, value);
        }
        QCOMPARE(CVaultrySettings::GetMachinePath(section, name, defaultValue), expected);
    }

    // A computer whose installation laid down no machine file has the
    // drawers the installed copy ships, as the directory manifest beside the
    // program names them, under Spanish names; pictures stored in them are
    // found. A machine file, once there, names the drawers instead.
    void installedDrawersWithoutMachineFile()
    {
        const QString program = root() + QStringLiteral("/program");
        writeText(program + QStringLiteral("/directories.xml"),
                  "<directories_manifest><directories><PelResources>resources</PelResources>"
                  "<PellixPictures>pictures</PellixPictures></directories></directories_manifest>");
        writeText(program + QStringLiteral("/pictures/mulberry/perro.svg"), "<svg/>");
        QDir().mkpath(program + QStringLiteral("/resources/qualifiers"));
        // init has just written a machine file, and that would name the drawers instead of the
        // manifest.
        QFile::remove(CVaultrySettings::MachineFile());
        QCOMPARE(CVaultrySettings::DrawerCount(), 0);
        CVaultrySettings::UseInstalledDrawers(program);
        // The manifest names two folders, but drawers are counted up to the highest number, so 7
        // is the count and drawer 5 has an empty folder.
        QCOMPARE(CVaultrySettings::DrawerCount(), 7);
        // The manifest's names are relative and are taken from the program's folder.
        QCOMPARE(CVaultrySettings::DrawerFolder(2), program + QStringLiteral("/resources"));
        QCOMPARE(CVaultrySettings::DrawerFolder(7), program + QStringLiteral("/pictures"));
        QCOMPARE(CVaultrySettings::DrawerAlias(7), QStringLiteral("Imágenes de Pellix"));
        QVERIFY(CVaultrySettings::DrawerFolder(5).isEmpty());
        CVaultryState state;
        // Drawer 7 has no folder for the kind, so "\graphics" does not appear in the resolved
        // path.
        QCOMPARE(CPicturePaths::ResolveStoredPicturePath(state, QStringLiteral("7\\mulberry\\perro.svg"), QStringLiteral("\\graphics")),
                 program + QStringLiteral("/pictures/mulberry/perro.svg"));
        writeMachine();
        // The machine file takes over as soon as it exists, with no further call to
        // UseInstalledDrawers.
        QCOMPARE(CVaultrySettings::DrawerFolder(7), drawer(7));
        // The installed drawers outlast this test unless they are cleared, which an empty folder
        // does. The machine file is then removed as well, so that the count of 0 shows they are
        // gone.
        CVaultrySettings::UseInstalledDrawers(QString());
        QFile::remove(CVaultrySettings::MachineFile());
        QCOMPARE(CVaultrySettings::DrawerCount(), 0);
    }

    void userSettingsRoundTrip()
    {
        const QString section = QStringLiteral("Vaultry\\Application");
        // Gives the default because init has deleted the user file.
        QCOMPARE(CVaultrySettings::ReadUserSetting(section, "Word List Path Vaultry", "none"), QStringLiteral("none"));
        CVaultrySettings::WriteUserSetting(section, "Word List Path Vaultry", "/home/ana/listas/a.tyk");
        QCOMPARE(CVaultrySettings::ReadUserSetting(section, "Word List Path Vaultry", "none"),
                 QStringLiteral("/home/ana/listas/a.tyk"));
        // A value too long for the setting's buffer counts as unreadable.
        CVaultrySettings::WriteUserSetting(section, "Long", QString(128, QLatin1Char('x')));
        // The caller's default comes back, not the first part of the long value.
        QCOMPARE(CVaultrySettings::ReadUserSetting(section, "Long", "none"), QStringLiteral("none"));
    }

    void makeStoredPath_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("stored");
        // The drawer's folder is replaced by its number, and the rest follows with backslashes. No
        // case here creates the file, so the result comes from the path alone.
        QTest::newRow("in a drawer's graphics") << drawer(3) + "/graphics/animales/perro.wmf" << "\\graphics\\"
                                                << "3\\graphics\\animales\\perro.wmf";
        QTest::newRow("a sound") << drawer(3) + "/sounds/animales/ladra.wav" << "\\sounds\\"
                                 << "3\\sounds\\animales\\ladra.wav";
        // Other drawers have the kind's folder after the number; here the path below the drawer
        // follows directly.
        QTest::newRow("drawer 7 has no kind folder") << drawer(7) + "/animales/perro.wmf" << "\\graphics\\"
                                                     << "7\\animales\\perro.wmf";
        // The file is inside both drawer 3 and drawer 4, and 3 is taken. The first folder below
        // it, inner, gives way to the kind's folder, which is why graphics appears twice.
        QTest::newRow("a drawer inside another: the lower number")
            << drawer(3) + "/inner/graphics/x/y.wmf" << "\\graphics\\" << "3\\graphics\\graphics\\x\\y.wmf";
        // An empty result tells the caller that no drawer contains the file.
        QTest::newRow("in no drawer") << root() + "/elsewhere/perro.wmf" << "\\graphics\\" << "";
    }
    void makeStoredPath()
    {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QFETCH(QString, stored);
        QCOMPARE(CPicturePaths::MakeStoredPicturePath(file, kind, nullptr), stored);
    }

    void splitStoredPath_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("drawerFolder");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        // The number becomes the drawer's folder, and the kind's folder, graphics, is left out of
        // the folder part.
        QTest::newRow("drawer 2") << "2\\graphics\\vov-uk-co\\a\\age.wmf" << drawer(2) << "vov-uk-co\\a" << "age.wmf";
        // With no kind folder to drop, the folder part starts with the digit itself.
        QTest::newRow("drawer 7 keeps its digit") << "7\\animales\\perro.wmf" << drawer(7) << "7\\animales"
                                                  << "perro.wmf";
        QTest::newRow("empty") << "" << "" << "" << "";
    }
    void splitStoredPath()
    {
        QFETCH(QString, stored);
        QFETCH(QString, drawerFolder);
        QFETCH(QString, folder);
        QFETCH(QString, file);
        CVaultryState state;
        const CPicturePaths::Location where = CPicturePaths::SplitStoredPicturePath(state, stored, false);
        QCOMPARE(where.drawerFolder, drawerFolder);
        QCOMPARE(where.folder, folder);
        QCOMPARE(where.file, file);
    }

    void resolve_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("ukInstalled");
        QTest::addColumn<bool>("colour");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("resolved");
        // Two changes come together: showing colour turns graphics into graphics_co, and the
        // missing UK set turns vov-uk-co into its substitute vov-us-co.
        QTest::newRow("colour, UK set missing: the US colour file")
            << QStringList{"graphics_co/vov-us-co/a/age.wmf"} << false << true << "2\\graphics\\vov-uk-co\\a\\age.wmf"
            << "\\graphics" << drawer(2) + "/graphics_co/vov-us-co/a/age.wmf";
        // With no such file on disk the set's name becomes vov-co-99. The path is returned
        // although that file does not exist either, so a result does not prove that there is a
        // file.
        QTest::newRow("missing file: the 99 set") << QStringList{} << true << false
                                                  << "2\\graphics\\vov-uk-co\\a\\age.wmf" << "\\graphics"
                                                  << drawer(2) + "/graphics/vov-co-99/a/age.wmf";
        // The result has the spelling found on disk, which matters where file names are
        // case-sensitive.
        QTest::newRow("names matched whatever their case")
            << QStringList{"graphics/VOV-UK-co/A/Age.WMF"} << true << false << "2\\graphics\\vov-uk-co\\a\\age.wmf"
            << "\\graphics" << drawer(2) + "/graphics/VOV-UK-co/A/Age.WMF";
        QTest::newRow("drawer 7 has no kind folder") << QStringList{} << true << false << "7\\animales\\perro.wmf"
                                                     << "\\graphics" << drawer(7) + "/animales/perro.wmf";
        // The stored path lacks the kind's folder, so it is put in after the drawer. Compare
        // drawer 7 above, which gets none.
        QTest::newRow("kind folder added when missing") << QStringList{} << true << false << "3\\animales\\x.wmf"
                                                        << "\\graphics" << drawer(3) + "/graphics/animales/x.wmf";
        // 9 is above the seven drawers, so no folder is put in front; the text is only put into
        // small letters and given forward slashes.
        QTest::newRow("no drawer digit: only lowered") << QStringList{} << true << false << "9\\Foo\\Bar.WMF"
                                                       << "\\graphics" << "9/foo/bar.wmf";
    }
    void resolve()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, ukInstalled);
        QFETCH(bool, colour);
        QFETCH(QString, stored);
        QFETCH(QString, kind);
        QFETCH(QString, resolved);
        // Files of the previous case would otherwise still be found, and the missing-file case
        // would not fall back to the 99 set.
        QDir(drawer(2)).removeRecursively();
        for (const QString& f : files)
            writeText(drawer(2) + QLatin1Char('/') + f, "x");
        CVaultryState state;
        state.showColourSymbols = colour;
        if (!ukInstalled) {
            // Places 0 and 1 belong to the UK colour and black-and-white sets. Setting them by
            // hand gives what DetectSymbolSets finds when only the US set is installed.
            state.symbolSetSubstitutes[0] = QStringLiteral("vov-us-co");
            state.symbolSetSubstitutes[1] = QStringLiteral("vov-us-bw");
        }
        QCOMPARE(CPicturePaths::ResolveStoredPicturePath(state, stored, kind), resolved);
    }

    void symbolSets_data()
    {
        // Each place in the substitutes stands for one set name, in the order of the "both" row,
        // and holds the folder to use for it. The two 99 sets stay themselves in each case.
        QTest::addColumn<bool>("uk");
        QTest::addColumn<bool>("us");
        QTest::addColumn<QStringList>("substitutes");
        QTest::newRow("both") << true << true
                              << QStringList{"vov-uk-co", "vov-uk-bw", "vov-us-co", "vov-us-bw", "vov-co-99", "vov-bw-99"};
        QTest::newRow("UK only: US names go to the UK folders")
            << true << false << QStringList{"vov-uk-co", "vov-uk-bw", "vov-uk-co", "vov-uk-bw", "vov-co-99", "vov-bw-99"};
        // Places 0 and 1, the UK names, now hold the US folders, and the US names keep their own.
        QTest::newRow("US only") << false << true
                                 << QStringList{"vov-us-co", "vov-us-bw", "vov-us-co", "vov-us-bw", "vov-co-99",
                                                "vov-bw-99"};
        // Neither set is there to be preferred, so each UK name leads to the US folder and each US
        // name to the UK one.
        QTest::newRow("neither: the pairs exchanged")
            << false << false << QStringList{"vov-us-co", "vov-us-bw", "vov-uk-co", "vov-uk-bw", "vov-co-99", "vov-bw-99"};
    }
    void symbolSets()
    {
        QFETCH(bool, uk);
        QFETCH(bool, us);
        QFETCH(QStringList, substitutes);
        // Sets written for an earlier row would still count as installed.
        QDir(drawer(2)).removeRecursively();
        // The folder and file names differ in case from the names looked for, so detection has to
        // ignore case. One file in the colour folder is enough for the set to count; no
        // black-and-white folder is made.
        if (uk)
            writeText(drawer(2) + "/graphics/VOV-UK-co/a/age.wmf", "x");
        if (us)
            writeText(drawer(2) + "/graphics/vov-us-co/A/AGE.wmf", "x");
        CVaultryState state;
        // The result is written into the state, the same list that resolve() fills by hand.
        CTabbedSheet::DetectSymbolSets(state, drawer(2));
        QCOMPARE(state.symbolSetSubstitutes, substitutes);
    }
};

// As the class is declared in this source file, its moc output has to be compiled with it, after
// the declaration.
PARLANCE_TEST(tst_PicturePaths)
#include "tst_PicturePaths.moc"
