/*
 * Checks how a provider resolves folders and files from a manifest, built-in fallbacks, the locale
 * and registry values, and how it guards and empties the per-user temporary folder. Environment
 * variables set once point the shared, program, configuration and temporary roots into one
 * temporary tree. Before each test or data row, init supplies a fresh program folder, a UK English
 * locale and no machine hive. A test normally writes its manifest or registry values first,
 * constructs a provider next, and builds the delayed list before it asks for legacy places. The
 * per-user temporary folder is shared between tests, because its name depends on the user id
 * alone.
 */
#include "WTestRegistry.h"
#include "WDirectoryProvider.h"
#include "WLockedFile.h"
#include "WRegistryStore.h"
#include "WSpecialFolders.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates missing parent folders and replaces an existing file. The file is closed on return, so
// the bytes are on disk for whatever reads them next. A failed QVERIFY leaves this helper but not
// its caller: the test is marked as failed and still runs on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// QDir::tempPath reads TMPDIR on each call, so the answer follows the variable. For user id 1000
// and a TMPDIR of /t it is "/t/Pellix-1000/".
QString userTempFallback()
{
    return QDir::tempPath() + "/Pellix-" + QString::number(::getuid()) + "/";
}

} // namespace

class tst_DirectoryProvider : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_program; // folder of the program and its manifest, fresh per test
    // Raised by init before every test and every data row, so that paths built from it never
    // collide within a run.
    int m_count = 0;

    // Each call constructs a new provider, which sees the manifest, locale and environment as they
    // stand then. Tests that rewrite the manifest therefore ask for another one. With create set,
    // missing folders are made, apart from those in the installation.
    std::unique_ptr<WDirectoryProvider> provider(const QString& module = "Quillpage", bool create = false)
    {
        return std::make_unique<WDirectoryProvider>(module, create, m_program);
    }
    // Replaces any earlier manifest of this test. The body goes inside the root element, so it may
    // hold several sections side by side.
    void manifest(const QByteArray& body)
    {
        writeFile(m_program + "/directories.xml", "<manifest>" + body + "</manifest>");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        const QString r = m_root.path();
        qputenv("PARLANCE_SHARED_ROOT", QFile::encodeName(r + "/shared"));
        qputenv("PARLANCE_PROGRAM_FILES", QFile::encodeName(r + "/programfiles"));
        qputenv("PARLANCE_SYSTEM_CONFIG_DIR", QFile::encodeName(r + "/etc"));
        qputenv("PARLANCE_USER_CONFIG_DIR", QFile::encodeName(r + "/usercfg"));
        // Setting TMPDIR does not create the folder it names, so it is made here.
        QDir().mkpath(r + "/tmp");
        qputenv("TMPDIR", QFile::encodeName(r + "/tmp"));
    }
    void init()
    {
        // The first test gets "bin1". A new folder means that no manifest from an earlier test is
        // found.
        m_program = m_root.path() + "/bin" + QString::number(++m_count);
        QDir().mkpath(m_program);
        // The default locale is global to the process and some tests switch it to Danish or
        // Swedish, so it has to be set again each time.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        // Registry tests write to this file. Left in place, their values would turn up as legacy
        // folders in later tests that expect the fallbacks.
        QFile::remove(WRegistryStore::hiveFile(WRegistryStore::LocalMachine));
    }

    void fallbacksWithoutManifest()
    {
        auto dp = provider();
        QCOMPARE(dp->path(WDir::ProgramSDB), m_program + "/sdb/");
        QCOMPARE(dp->path(WDir::ProgramFiles), m_program + "/");
        QCOMPARE(dp->path(WDir::UserTemp), userTempFallback());
        QCOMPARE(dp->path(WDir::PelResources), m_root.path() + "/programfiles/Pellix/PelResources/");
        QCOMPARE(dp->path(WDir::EnvironmentTemplates),
                 m_root.path() + "/shared/Documents/Pellix/Quillpage/Environments/Templates/");
        QCOMPARE(dp->path(WDir::LexicalWordlists),
                 m_root.path() + "/programfiles/Pellix/Common Files/Internal Data/");
        // This identifier has no fallback, so without a manifest entry its path is empty. The
        // matching QDir is compared with one built from an empty string, which Qt turns into ".".
        QCOMPARE(dp->path(WDir::SampledSpeechResources), QString());
        QCOMPARE(dp->dir(WDir::SampledSpeechResources).path(), QDir(QString()).path());
        // No manifest means an empty locale, which differs from the "Undefined" that an empty
        // locale element gives.
        QCOMPARE(dp->installationLocale(), QString());
        QCOMPARE(dp->filename(WFile::GlobalConfigFile), m_program + "/Quillpage.xml");
        QCOMPARE(dp->filename(WFile::CommonGlobalConfigFile), m_program + "/commons.xml");
        // The leading part depends on the user's own folders, so the test looks at the end of the
        // path alone.
        QVERIFY(dp->filename(WFile::UserConfigFile).endsWith("/Pellix/Quillpage/Quillpage.xml"));
        QVERIFY(dp->filename(WFile::UserWordListFile).endsWith("/Pellix/Common Files/User Wordlists/User Wordlist.tykf"));
        // Legacy places wait for the interface locale.
        QCOMPARE(dp->path(WDir::LegacyPellixMyPics1), QString());
        // Before this call the legacy path is empty. Afterwards, with no registry value to use, it
        // is the user's pictures folder plus "MyPics1/".
        dp->buildDelayedDirectoryList(false);
        QCOMPARE(dp->path(WDir::LegacyPellixMyPics1), dp->path(WDir::UserPictures) + "MyPics1/");
    }

    void userTempIsPrivate()
    {
        auto dp = provider();
        struct stat st;
        // lstat reports on the entry itself, so a link to a folder would fail the folder check
        // below instead of passing as its target.
        QCOMPARE(::lstat(QFile::encodeName(dp->path(WDir::UserTemp)).constData(), &st), 0);
        QVERIFY(S_ISDIR(st.st_mode));
        // The mask drops the file type bits. 0700 leaves access to the owner alone.
        QCOMPARE(int(st.st_mode & 0777), 0700);
        QCOMPARE(st.st_uid, ::getuid());
    }

    void userTempRefusesAForeignLink()
    {
        // A link planted under the per-user name must never be used.
        const QString elsewhere = m_root.path() + "/elsewhere";
        QDir().mkpath(elsewhere);
        const QString tmp = m_root.path() + "/tmp-link";
        QDir().mkpath(tmp);
        // TMPDIR names the folder with the planted link while the provider is constructed. It is
        // put back before the first check on the result, because a failing check returns at once
        // and would leave later tests with the wrong folder.
        qputenv("TMPDIR", QFile::encodeName(tmp));
        const QString planted = tmp + "/Pellix-" + QString::number(::getuid());
        QVERIFY(QFile::link(elsewhere, planted));
        auto dp = provider();
        qputenv("TMPDIR", QFile::encodeName(m_root.path() + "/tmp"));
        const QString used = dp->path(WDir::UserTemp);
        QVERIFY(!used.isEmpty());
        QVERIFY(used != planted + "/");
        // The trailing slash is cut off because a link named with one resolves to its target, and
        // the check would then miss it.
        QVERIFY(!QFileInfo(used.chopped(1)).isSymLink());
    }

    void manifestEntriesAndMacros_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("expected"); // "@user" = user data folder, "@prog" = program folder
        QTest::newRow("macro") << QByteArray("<directories><UserWordlists>$(UserData)/MyLists</UserWordlists></directories>")
                               << int(WDir::UserWordlists) << "@user/MyLists/";
        // Relative text is resolved against the manifest's folder and not the working directory:
        // from "/r/bin9" it gives "/r/data/sdb/".
        QTest::newRow("relative to manifest") << QByteArray("<directories><ProgramSDB>../data/sdb</ProgramSDB></directories>")
                                              << int(WDir::ProgramSDB) << "@prog/../data/sdb/";
        // An element that is present but empty counts as an entry, so the usual "sdb/" fallback
        // does not step in.
        QTest::newRow("empty text, no fallback") << QByteArray("<directories><ProgramSDB></ProgramSDB></directories>")
                                                 << int(WDir::ProgramSDB) << "";
        QTest::newRow("unknown macro kept") << QByteArray("<directories><ProgramSDB>/x/$(Nothing)/y</ProgramSDB></directories>")
                                            << int(WDir::ProgramSDB) << "/x/$(Nothing)/y/";
        QTest::newRow("macros are case-sensitive") << QByteArray("<directories><ProgramSDB>/a/$(userdata)</ProgramSDB></directories>")
                                                   << int(WDir::ProgramSDB) << "/a/$(userdata)/";
        // HelpFiles has no entry here. Its fallback is built on SharedDocuments, so it must follow
        // the folder the manifest gives for that.
        QTest::newRow("depends on confirmed") << QByteArray("<directories><SharedDocuments>/srv/docs</SharedDocuments></directories>")
                                              << int(WDir::HelpFiles) << "/srv/docs/help/";
    }
    void manifestEntriesAndMacros()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, id);
        QFETCH(QString, expected);
        manifest(body);
        auto dp = provider();
        expected.replace("@user", WSpecialFolders::path(WSpecialFolders::UserApplicationData));
        expected.replace("@prog", m_program);
        // cleanPath resolves the ".." and also drops the trailing slash, which is added again
        // because resolved folders end in one.
        if (expected.contains(".."))
            expected = QDir::cleanPath(expected) + "/";
        QCOMPARE(dp->path(static_cast<WDir::DirectoryIdentifier>(id)), expected);
    }

    void localeVariants_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("expected");
        // The Danish locale selects the entries with the "_Danish" suffix. Swedish has no such
        // entries and gets the plain ones.
        QTest::newRow("danish system") << int(QLocale::Danish) << "/help/dk/";
        QTest::newRow("swedish system") << int(QLocale::Swedish) << "/help/plain/";
    }
    void localeVariants()
    {
        QFETCH(int, language);
        QFETCH(QString, expected);
        QLocale::setDefault(QLocale(static_cast<QLocale::Language>(language)));
        // The variant stands after the plain entry for the folder but before it for the file, so a
        // result that depended on element order would fail one of the two checks.
        manifest("<directories><HelpFiles>/help/plain</HelpFiles><HelpFiles_Danish>/help/dk</HelpFiles_Danish></directories>"
                 "<files><ManualFile_Danish>/m/dk.pdf</ManualFile_Danish><ManualFile>/m/plain.pdf</ManualFile></files>");
        auto dp = provider();
        QCOMPARE(dp->path(WDir::HelpFiles), expected);
        QCOMPARE(dp->filename(WFile::ManualFile),
                 expected.contains("dk") ? QString("/m/dk.pdf") : QString("/m/plain.pdf"));
    }

    void moduleOverrideIsPerModule()
    {
        // An entry inside an element named after a module beats the common one for that module
        // only. Quillpage therefore keeps "/common/sdb/", and its log file falls back to its own
        // default name.
        manifest("<directories><ProgramSDB>/common/sdb</ProgramSDB>"
                 "<ListKeeper><ProgramSDB>/keeper/sdb</ProgramSDB></ListKeeper></directories>"
                 "<files><ListKeeper><LogFile>/keeper/log.txt</LogFile></ListKeeper></files>");
        QCOMPARE(provider("ListKeeper")->path(WDir::ProgramSDB), QString("/keeper/sdb/"));
        QCOMPARE(provider("ListKeeper")->filename(WFile::LogFile), QString("/keeper/log.txt"));
        QCOMPARE(provider("Quillpage")->path(WDir::ProgramSDB), QString("/common/sdb/"));
        QVERIFY(provider("Quillpage")->filename(WFile::LogFile).endsWith("/Quillpage.log"));
    }

    void applicationNameAndLocaleFromManifest()
    {
        // The locale element sits under an arbitrary parent to show that it is found there too.
        // The application name is looked up by module, and "Writer" then replaces "Quillpage" in
        // file names and in the shared documents path.
        manifest("<applicationName><Quillpage>Writer</Quillpage></applicationName>"
                 "<somewhere><locale>English_UK</locale></somewhere>");
        auto dp = provider();
        QCOMPARE(dp->applicationNameForPaths(), QString("Writer"));
        QCOMPARE(dp->installationLocale(), QString("English_UK"));
        QCOMPARE(dp->filename(WFile::GlobalConfigFile), m_program + "/Writer.xml");
        QVERIFY(dp->path(WDir::SharedDocuments).endsWith("/Pellix/Writer/"));

        // An empty locale element gives "Undefined", unlike a missing one, which gives an empty
        // string.
        manifest("<locale></locale>");
        QCOMPARE(provider()->installationLocale(), QString("Undefined"));
    }

    void damagedManifestFallsBack()
    {
        // The text breaks off inside a closing tag, after "/x" has already been read. That value
        // must not survive: the whole manifest counts as absent.
        writeFile(m_program + "/directories.xml", "<manifest><directories><ProgramSDB>/x</Prog");
        auto dp = provider();
        QCOMPARE(dp->path(WDir::ProgramSDB), m_program + "/sdb/");
        QCOMPARE(dp->installationLocale(), QString());
    }

    void interfaceFolderFollowsDialect()
    {
        manifest("<directories><ProgramInterface>" + QFile::encodeName(m_program) + "/iface</ProgramInterface></directories>");
        auto dp = provider();
        // The dialect folder is appended although the test has made no such folder, so English_UK
        // serves as the default.
        QCOMPARE(dp->path(WDir::ProgramInterface), m_program + "/iface/English_UK/");
        QLocale::setDefault(QLocale(QLocale::Danish));
        QCOMPARE(dp->path(WDir::ProgramInterface), m_program + "/iface/English_UK/"); // no Danish folder
        // The same provider answers differently once the folder exists, so the dialect part is
        // worked out at each request and must not be stored at construction.
        QDir().mkpath(m_program + "/iface/Danish");
        QCOMPARE(dp->path(WDir::ProgramInterface), m_program + "/iface/Danish/");
    }

    void temporaryFileTemplate()
    {
        auto dp = provider();
        const QString temp = dp->path(WDir::UserTemp);
        // QTemporaryFile replaces the run of X characters with a unique part. The middle part and
        // the suffix bring their own separator, so empty ones leave no stray underscore or dot.
        QCOMPARE(dp->temporaryFileTemplate("xml", ""), temp + "Quillpage_XXXXXX.xml");
        QCOMPARE(dp->temporaryFileTemplate("xml", "doc"), temp + "Quillpage_doc_XXXXXX.xml");
        QCOMPARE(dp->temporaryFileTemplate("", ""), temp + "Quillpage_XXXXXX");
    }

    void lastProgramEmptiesTemporaryFolder()
    {
        auto first = provider();
        auto second = provider();
        first->buildDelayedDirectoryList(false);
        second->buildDelayedDirectoryList(false);
        const QString temp = first->path(WDir::UserTemp);
        QCOMPARE(second->path(WDir::UserTemp), temp);
        // The file lies in a subfolder, so emptying has to go down into folders as well.
        writeFile(temp + "work/doc.tmp", "x");

        // The first provider gives up its own hold but leaves the contents, as the second still
        // holds a lock. The second call then succeeds while the first object is still alive, which
        // shows that the hold ends with this call and not with the destructor.
        first->removeTempPathContents();
        QVERIFY2(QFileInfo::exists(temp + "work/doc.tmp"), "emptied while another program holds its lock");
        second->removeTempPathContents();
        QVERIFY(!QFileInfo::exists(temp + "work"));
        QVERIFY(QFileInfo(temp).isDir());
        // Only the mark that the folder is the program's own stays.
        QCOMPARE(QDir(temp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({".PellixTemp"}));
    }

    void manifestCannotClaimARealFolder_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::newRow("a folder of the user's files") << false;
        // A folder that someone made with a look-alike mark that is a link.
        QTest::newRow("a folder with a linked mark") << true;
    }
    void manifestCannotClaimARealFolder()
    {
        QFETCH(bool, hidden);
        // The counter gives each row its own folder, so the link made for one row is not there in
        // the other.
        const QString documents = m_root.path() + "/home/Documents" + QString::number(m_count);
        writeFile(documents + "/letter.txt", "dear");
        QVERIFY(QDir().mkpath(documents + "/drafts"));
        writeFile(documents + "/drafts/draft.txt", "draft");
        if (hidden)
            QVERIFY(QFile::link(documents + "/letter.txt", documents + "/.PellixTemp"));
        // The mode is set explicitly so that the umask plays no part. A provider that took the
        // folder over and made it private would show up as 0700.
        QVERIFY(::chmod(QFile::encodeName(documents).constData(), 0755) == 0);
        manifest("<directories><UserTemp>" + QFile::encodeName(documents) + "</UserTemp></directories>");

        auto dp = provider();
        dp->buildDelayedDirectoryList(false);
        const QString temp = dp->path(WDir::UserTemp);
        QVERIFY(!temp.isEmpty());
        QVERIFY2(temp != documents + "/", qPrintable(temp));
        // A subfolder of the documents is ruled out too, not just the folder itself.
        QVERIFY(!temp.startsWith(documents + "/"));
        // Emptying is run on purpose: had the folder been taken as temporary, the files checked
        // below would now be gone.
        dp->removeTempPathContents();

        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(documents).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0755);
        // Four bytes is the length of "dear". In the linked row a write through the mark would end
        // up in this file and change its size.
        QCOMPARE(QFile(documents + "/letter.txt").size(), qint64(4));
        QVERIFY(QFileInfo::exists(documents + "/drafts/draft.txt"));
    }

    void manifestFolderMadeByTheProgramIsKept()
    {
        // A folder the manifest names and the program creates is its own:
        // used by every program, emptied by the last, found again next time.
        const QString named = m_root.path() + "/scratch" + QString::number(m_count) + "/temp";
        manifest("<directories><UserTemp>" + QFile::encodeName(named) + "</UserTemp></directories>");
        {
            // The inner scope destroys this provider before the next is constructed, as if the
            // program had ended and started again. The second must accept a folder that already
            // exists because the first one marked it.
            auto dp = provider();
            dp->buildDelayedDirectoryList(false);
            QCOMPARE(dp->path(WDir::UserTemp), named + "/");
            writeFile(named + "/work/doc.tmp", "x");
            dp->removeTempPathContents();
            QVERIFY(!QFileInfo::exists(named + "/work"));
        }
        auto again = provider();
        QCOMPARE(again->path(WDir::UserTemp), named + "/");
    }

    void anotherProcessKeepsTheFolder()
    {
        const QString flock = QStandardPaths::findExecutable("flock");
        if (flock.isEmpty())
            QSKIP("needs the flock program to hold a lock from another process");
        auto dp = provider();
        dp->buildDelayedDirectoryList(false);
        const QString temp = dp->path(WDir::UserTemp);
        writeFile(temp + "keep.tmp", "x");
        // The shell opens descriptor 9 on the file passed as $0, flock puts a shared lock on it,
        // and the shell then turns into sleep with the descriptor still open. The lock thus lasts
        // until the process is killed.
        QProcess other; // another program holding its shared lock
        // The shell becomes the sleeper, which holds the locked descriptor itself.
        other.start("/bin/sh", {"-c", "exec 9>\"$0\" && " + flock + " -s 9 && exec sleep 30",
                                temp + "other-program.lck"});
        QVERIFY(other.waitForStarted(5000));
        // A write lock cannot be had while someone holds a shared one, so a refusal means the lock
        // is held. A file that cannot be opened counts as not held.
        auto otherHoldsItsLock = [&] {
            WLockedFile probe(temp + "other-program.lck");
            return probe.open(QIODevice::ReadWrite) && !probe.lock(WLockedFile::WriteLock, false);
        };
        // Being started says only that the shell runs. The test must wait until the lock is really
        // taken, or emptying could come first and remove the file.
        QTRY_VERIFY_WITH_TIMEOUT(otherHoldsItsLock(), 5000);
        dp->removeTempPathContents();
        QVERIFY(QFileInfo::exists(temp + "keep.tmp"));
        other.kill();
        other.waitForFinished();
        // With the other program gone its lock is gone too (once the helper
        // that took it for the shell has exited as well).
        QTRY_VERIFY_WITH_TIMEOUT(!otherHoldsItsLock(), 5000);
        // dp has already left the folder, so a new provider plays the last program out.
        auto last = provider();
        last->buildDelayedDirectoryList(false);
        last->removeTempPathContents();
        QVERIFY(!QFileInfo::exists(temp + "keep.tmp"));
    }

    void emptyingNeverFollowsLinks()
    {
        const QString outside = m_root.path() + "/precious";
        writeFile(outside + "/keep.txt", "keep");
        auto dp = provider();
        dp->buildDelayedDirectoryList(false);
        const QString temp = dp->path(WDir::UserTemp);
        // Going down through this link would delete the file outside. The links themselves are
        // ordinary contents of the folder and have to go.
        QVERIFY(QFile::link(outside, temp + "link-to-dir"));
        QVERIFY(QFile::link(outside + "/keep.txt", temp + "link-to-file"));
        dp->removeTempPathContents();
        QVERIFY(QFileInfo::exists(outside + "/keep.txt"));
        // isSymLink looks at the entry itself, whereas exists would follow the link and report on
        // its target.
        QVERIFY(!QFileInfo(temp + "link-to-dir").isSymLink());
        QVERIFY(!QFileInfo(temp + "link-to-file").isSymLink());
    }

    void correctColorFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("colour");
        QTest::addColumn<QString>("expected");
        // Changing the colour adds or removes "_co" on the folder name and leaves the file name
        // alone.
        QTest::newRow("to colour") << "c:/pavix/graphics/a.wmf" << true << "c:/pavix/graphics_co/a.wmf";
        QTest::newRow("qualifiers") << "/x/vov/qualifiers/q.wmf" << true << "/x/vov/qualifiers_co/q.wmf";
        QTest::newRow("to plain") << "/pavix/graphics_co/a.wmf" << false << "/pavix/graphics/a.wmf";
        QTest::newRow("url untouched") << "http://h/pavix/graphics/a" << true << "http://h/pavix/graphics/a";
        // The folder set is not one that gets switched, yet backslashes still become forward
        // slashes.
        QTest::newRow("other set") << "c:\\bliss\\graphics\\a.wmf" << true << "c:/bliss/graphics/a.wmf";
        QTest::newRow("case-sensitive set") << "/PAVIX/graphics/a" << true << "/PAVIX/graphics/a";
    }
    void correctColorFile()
    {
        QFETCH(QString, path);
        QFETCH(bool, colour);
        QFETCH(QString, expected);
        auto dp = provider();
        // Kept to show that the call leaves its argument as it was, unlike isUserGraphic, which
        // rewrites its own.
        const QString before = path;
        QCOMPARE(dp->correctColorFile(path, colour), expected);
        QCOMPARE(path, before);
    }

    void isUserGraphic()
    {
        auto dp = provider();
        // Upper case checks that the program's own folders are recognised whatever the case. The
        // call also lowers the string in place, so "Cat.WMF" comes back as "cat.wmf"; a caller
        // that needs the original spelling must keep a copy.
        QString own = dp->path(WDir::PellixPictures).toUpper() + "Animals/Cat.WMF";
        QVERIFY(!dp->isUserGraphic(own));
        QCOMPARE(own, own.toLower());
        QString res = dp->path(WDir::PelResources) + "x.png";
        QVERIFY(!dp->isUserGraphic(res));
        QString mine = "/home/me/Pictures/cat.png";
        QVERIFY(dp->isUserGraphic(mine));
    }

    void legacyFoldersFromRegistry()
    {
        const auto hklm = WRegistryStore::LocalMachine;
        // Values are written before the provider is built. Stored paths come out with forward
        // slashes and exactly one at the end: "D:\Pics\" gives "D:/Pics/", and "E:\Mine" gives
        // "E:/Mine/".
        QVERIFY(WRegistryStore::writeString(hklm, "SOFTWARE\\Pellix\\Vantrel\\Resources\\ResDir7", "Path", "D:\\Pics\\"));
        QVERIFY(WRegistryStore::writeString(hklm, "SOFTWARE\\Pellix\\Vantrel\\Resources\\ResDir3", "Path", "E:\\Mine"));
        QVERIFY(WRegistryStore::writeString(hklm, "SOFTWARE\\Pellix\\MQY3\\Resources\\ResDir3", "Path", "F:\\Older"));
        QVERIFY(WRegistryStore::writeString(hklm, "SOFTWARE\\Pellix\\Vantrel\\Pickmere\\Application", "Document Path Fixed", "G:\\Docs"));
        auto dp = provider();
        dp->buildDelayedDirectoryList(false);
        QCOMPARE(dp->path(WDir::LegacyPellixPictures), QString("D:/Pics/"));
        // A value for folder 3 sends the look-up to the older product, which wins.
        QCOMPARE(dp->path(WDir::LegacyPellixMyPics1), QString("F:/Older/"));
        QCOMPARE(dp->path(WDir::LegacyFNK2MyPics1), QString("E:/Mine/"));
        QCOMPARE(dp->path(WDir::LegacyVantrelFiles), QString("G:/Docs/"));
        // The family key exists but has no FNK2 folder 4 key: default pictures folder.
        QCOMPARE(dp->path(WDir::LegacyFNK2MyPics2), dp->path(WDir::UserPictures) + "MyPics2/");
    }

    void legacyKeysFollowTheDialect()
    {
        // A Danish locale reads the family key with the "_DK" suffix. That key holds no document
        // path, so the Vantrel files folder falls back to the user's documents.
        QVERIFY(WRegistryStore::writeString(WRegistryStore::LocalMachine,
                                            "SOFTWARE\\Pellix\\Vantrel_DK\\Resources\\ResDir7", "Path", "/dk/pics"));
        QLocale::setDefault(QLocale(QLocale::Danish));
        auto dp = provider();
        dp->buildDelayedDirectoryList(false);
        QCOMPARE(dp->path(WDir::LegacyPellixPictures), QString("/dk/pics/"));
        QCOMPARE(dp->path(WDir::LegacyVantrelFiles), dp->OSUserDocPath() + "Vantrel Files/");

        // Without the UK family key the documents folder comes from the older product's key.
        QVERIFY(WRegistryStore::writeString(WRegistryStore::LocalMachine,
                                            "SOFTWARE\\Pellix\\MQY2000\\Application", "Document Path Fixed", "/old/docs/"));
        // The Danish value is still in the hive at this point, so the empty pictures path below
        // proves that one dialect's key is not used for another.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        auto uk = provider();
        uk->buildDelayedDirectoryList(false);
        QCOMPARE(uk->path(WDir::LegacyPellixPictures), QString()); // nothing under the UK family key
        QCOMPARE(uk->path(WDir::LegacyVantrelFiles), QString("/old/docs/"));
    }

    void sharedDocumentsWriteTest()
    {
        // The folder lies beside the program folder and does not exist yet, so the provider has to
        // make it before it can write its test file there.
        const QString shared = m_program + "-shared";
        manifest("<directories><SharedDocuments>" + QFile::encodeName(shared) + "</SharedDocuments></directories>");
        auto dp = provider("Quillpage", true);
        QVERIFY(dp->hasAllUserAccess());
        QVERIFY(QFileInfo::exists(shared + "/readTest.txt"));
        // No folder can be made under /proc, not even by root, so access is refused whoever runs
        // the test.
        manifest("<directories><SharedDocuments>/proc/no-such-place</SharedDocuments></directories>");
        QVERIFY(!provider()->hasAllUserAccess());
    }

    // The installation is read-only to the people who use it: however the
    // manifest or a fallback names a folder in the program folder or below
    // the program-files folder, a program that makes its missing folders
    // makes none there; the user's own and the shared ones it does make.
    void nothingIsMadeInTheInstallation()
    {
        const QString programFiles = m_program + "-programfiles";
        // The variable holds for the whole process. It is restored right after the provider is set
        // up and before the first comparison, since a failed comparison would return and skip it.
        const QByteArray before = qgetenv("PARLANCE_PROGRAM_FILES");
        qputenv("PARLANCE_PROGRAM_FILES", QFile::encodeName(programFiles));
        // The relative names all point into the program folder, so any folder made for them would
        // show up in the listing below next to the manifest.
        manifest("<directories><ProgramSDB>sdb</ProgramSDB><CommonProgramFiles>common</CommonProgramFiles>"
                 "<NLPData>NLPData</NLPData><HelpFiles>help</HelpFiles></directories>");
        auto dp = provider("Quillpage", true);
        dp->buildDelayedDirectoryList(true);
        qputenv("PARLANCE_PROGRAM_FILES", before);
        QCOMPARE(QDir(m_program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"directories.xml"});
        QVERIFY(!QFileInfo::exists(programFiles));
        // Paths in the installation are still reported, although their folders are not made.
        QCOMPARE(dp->path(WDir::LexicalWordlists), m_program + "/common/Internal Data/");
        QCOMPARE(dp->path(WDir::PelResources), programFiles + "/Pellix/PelResources/");
        for (WDir::DirectoryIdentifier id : {WDir::UserWordlists, WDir::UserInterfaces, WDir::TopicWordlists,
                                             WDir::Environments, WDir::SharedInterfaceTemplates})
            QVERIFY2(QFileInfo(dp->path(id)).isDir(), qPrintable(WDir::stringFromDirectoryIdentifier(id)));
    }

    // Saving an interface or a launcher button writes the launcher's file
    // and the interface folder. Where the shared place named for them cannot
    // be written by this user, both are the user's own, and the buttons the
    // shared launcher file held come along.
    void interfacesStayWritable_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("writable");
        QTest::newRow("a folder the user may write") << "writable" << true;
        QTest::newRow("a file where the folder would be") << "blocked" << false;
        QTest::newRow("a read-only folder with a launcher file") << "readonly" << false;
    }

    void interfacesStayWritable()
    {
        QFETCH(QString, place);
        QFETCH(bool, writable);
        const QString base = m_root.path() + "/" + place + QString::number(m_count);
        const QString shared = base + "/docs";
        const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + "/Pellix/Shared/Documents/Pellix/Quillpage/Interface/";
        // This file lies in the user's data folder and not in a folder made for the row, so one
        // carried over earlier could still be there and hide a missing copy.
        QFile::remove(own + "Custom Interfaces.xml");
        // With a plain file at this place, the "docs" folder below it cannot be created.
        if (place == "blocked")
            writeFile(base, "a file, not a folder");
        if (place == "readonly") {
            // Permission bits do not stop root, so the folder would turn out writable and the row
            // would prove nothing.
            if (::getuid() == 0)
                QSKIP("root may write in any folder");
            writeFile(shared + "/Interface/Custom Interfaces.xml", "<launcher/>");
            // 0555 still lets the provider enter the folder and read the launcher file, which it
            // needs for the copy, but lets it create nothing.
            QCOMPARE(::chmod(QFile::encodeName(shared + "/Interface").constData(), 0555), 0);
            QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0555), 0);
        }
        // Runs on an early return from a failed check as well. Without it the temporary tree could
        // not be removed, because entries in a read-only folder cannot be deleted. In the blocked
        // row these paths do not exist and the calls simply fail.
        const auto restore = qScopeGuard([&] {
            ::chmod(QFile::encodeName(shared + "/Interface").constData(), 0755);
            ::chmod(QFile::encodeName(shared).constData(), 0755);
        });
        manifest("<directories><SharedDocuments>" + QFile::encodeName(shared) + "</SharedDocuments></directories>");
        auto dp = provider("Quillpage", true);
        const QString expected = writable ? shared + "/Interface/" : own;
        QCOMPARE(dp->path(WDir::SharedInterfaceTemplates), expected);
        QCOMPARE(dp->filename(WFile::LauncherConfigFile), expected + "Custom Interfaces.xml");
        QVERIFY(QFileInfo(expected).isDir());
        // Moving to the user's own folder must bring the launcher file along, contents unchanged,
        // so that existing buttons are not lost.
        if (place == "readonly") {
            QFile carried(own + "Custom Interfaces.xml");
            QVERIFY(carried.open(QIODevice::ReadOnly));
            QCOMPARE(carried.readAll(), QByteArray("<launcher/>"));
        }
    }

    void launcherFileIsMigrated()
    {
        const QString shared = m_program + "/shared";
        manifest("<directories><SharedDocuments>" + QFile::encodeName(shared) + "</SharedDocuments></directories>");
        // The launcher file is placed under a name taken from the module, with nothing yet at the
        // new name. Once the provider has given the new path, the old contents must be readable
        // there.
        writeFile(shared + "/Interface/Quillpage.xml", "<old/>");
        auto dp = provider();
        QCOMPARE(dp->filename(WFile::LauncherConfigFile), shared + "/Interface/Custom Interfaces.xml");
        QFile migrated(shared + "/Interface/Custom Interfaces.xml");
        QVERIFY(migrated.open(QIODevice::ReadOnly));
        QCOMPARE(migrated.readAll(), QByteArray("<old/>"));
    }
};

PARLANCE_TEST(tst_DirectoryProvider)
#include "tst_DirectoryProvider.moc"
