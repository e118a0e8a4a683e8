/*
 * Drives WXmlSettings through real XML files in a temporary folder and checks both the store's
 * answers and the bytes it leaves on disk. Three documents take part: a local one in the user
 * subfolder, and a global and a common one in the folder above. init() replaces the folder before
 * each test function and each data row, so no state passes from one to the next. Within a test,
 * open() builds a store on the same three paths; a second call plays the next start or another
 * program at work. Slots ending in _data supply the rows for the slot they are named after.
 */
#include "WTestRegistry.h"
#include "WFunctionThread.h"
#include "WXmlSettings.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// A file that is missing or can't be opened gives the same empty array as an empty file, so a test
// that needs the file to exist has to check its content or its existence as well.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QFile makes no folders, so the user folder must exist first, through mkpath or an opened store.
// A failing QVERIFY here marks the test as failed but returns only from this helper; the calling
// test carries on.
void writeSettingsFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The destructor of f closes the file, so the bytes are written out before a store opens it.
    f.write(bytes);
}

} // namespace

// A store's run ends with its scope or with reset(). A test about what a finished run leaves
// behind must end the store before it opens the next one.
class tst_XmlSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // init() does not make the user folder. Tests that open a store straight away rely on the
    // store to create it together with the file.
    QString local() const { return m_dir->path() + "/user/Quillpage.xml"; }
    QString global() const { return m_dir->path() + "/Quillpage.xml"; }
    QString common() const { return m_dir->path() + "/commons.xml"; }
    // Each call gives a new, independent store. Used as a temporary, as in
    // open()->dirtyShutdown(), it lives only to the end of the statement.
    std::unique_ptr<WXmlSettings> open()
    {
        return std::make_unique<WXmlSettings>(local(), global(), common(), "Quillpage");
    }

private slots:
    void init()
    {
        // Assigning destroys the previous QTemporaryDir, which deletes its folder and the files in
        // it.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void freshDocumentAfterFirstStart()
    {
        auto s = open();
        // The flag reports on the previous run. Without an earlier file there is nothing to
        // report, while the stored value checked below is already true, because it stands for the
        // run in progress.
        QVERIFY(!s->dirtyShutdown());
        QVERIFY(s->globalWritable());
        QCOMPARE(s->key(), QString("/system"));
        const QByteArray text = readAll(local());
        QVERIFY2(text.startsWith("<!DOCTYPE Quillpage:settings>"), text.constData());
        QVERIFY(text.contains("<quillpage>"));
        QCOMPARE(s->readValue("/system/logmaxlines"), QString("512"));
        for (const char* m : {"all", "application", "system", "gui", "interface", "symboliser"})
            QCOMPARE(s->readValue(QString("/system/loglevels/") + m), QString("0"));
        QCOMPARE(s->readValue("/system/dirtyshutdown"), QString("true"));
        // Comparing lists compares their order too, so the keys must come back in this very
        // sequence.
        QCOMPARE(s->enumKeys("/system/loglevels"),
                 QStringList({"all", "application", "system", "gui", "interface", "symboliser"}));
    }

    // What the first start writes is in the file at once, not only in the
    // store: a crash right after it is still seen at the next start.
    void firstStartReachesTheFileAtOnce()
    {
        auto s = open();
        // Read while the store is still open, so a save in its destructor could not make this
        // pass.
        const QByteArray text = readAll(local());
        QVERIFY2(text.contains("<dirtyshutdown>true</dirtyshutdown>"), text.constData());
        QVERIFY2(text.contains("<logmaxlines>512</logmaxlines>"), text.constData());
        QVERIFY2(text.contains("<symboliser>0</symboliser>"), text.constData());
        // The first store is still alive and was not marked clean, so the second must find the
        // true that the first one wrote at its start.
        QVERIFY(open()->dirtyShutdown());
    }

    void dirtyShutdownIsRemembered()
    {
        open().reset(); // a run that was never marked clean
        {
            auto s = open();
            QVERIFY(s->dirtyShutdown());
            s->markShutdownClean();
            QCOMPARE(s->readValue("/system/dirtyShutdown"), QString("false"));
        }
        // The scope above ended the store after the mark, so this also shows that closing it does
        // not set the flag again.
        QVERIFY(!open()->dirtyShutdown());
    }

    void keysAreCaseInsensitiveAndPrefixed()
    {
        auto s = open();
        QVERIFY(s->writeLocalValue("/system/interfacelocale", "Danish"));
        QCOMPARE(s->readValue("/System/InterfaceLocale"), QString("Danish"));
        QCOMPARE(s->readValue("interfaceLocale"), QString("Danish")); // prefix "/system"
        // setKey returns the prefix it replaces. Doubled and trailing slashes are dropped and case
        // is ignored, so the relative key server now lands at /network/proxy/server.
        QCOMPARE(s->setKey("/Network//proxy/"), QString("/system"));
        QVERIFY(s->writeLocalValue("server", "h"));
        QCOMPARE(s->readValue("/network/proxy/server"), QString("h"));
        QCOMPARE(s->readValue("/network/proxy/server/"), QString("h"));
    }

    // Writes go from the lowest layer to the highest (common, global, local), so each new value
    // has to hide the one before it. readGlobalValue skips only the local document and still falls
    // back to the common one.
    void documentsArePrecedenceOrdered()
    {
        auto s = open();
        QVERIFY(s->writeCommonGlobalValue("/ui/colour", "common"));
        QCOMPARE(s->readValue("/ui/colour"), QString("common"));
        QCOMPARE(s->readGlobalValue("/ui/colour"), QString("common"));
        QVERIFY(s->writeGlobalValue("/ui/colour", "global"));
        QCOMPARE(s->readValue("/ui/colour"), QString("global"));
        QVERIFY(s->writeLocalValue("/ui/colour", "local"));
        QCOMPARE(s->readValue("/ui/colour"), QString("local"));
        QCOMPARE(s->readGlobalValue("/ui/colour"), QString("global"));
        QVERIFY(s->writeLocalValue("/ui/colour", ""));
        QCOMPARE(s->readValue("/ui/colour"), QString("global")); // empty is the same as unset
        // The common document has a root element of its own, parlancore, where the local one uses
        // quillpage.
        QVERIFY(readAll(common()).contains("<parlancore>"));
    }

    void foreignDocumentTypeIsKept()
    {
        QDir().mkpath(m_dir->path() + "/user");
        // The foreign name must neither get the file refused nor be replaced by Quillpage:settings
        // when the write below saves it.
        writeSettingsFile(local(), "<!DOCTYPE Other:thing>\n<quillpage><a>1</a></quillpage>\n");
        auto s = open();
        QVERIFY(s->writeLocalValue("/b", "2"));
        const QByteArray text = readAll(local());
        QVERIFY2(text.startsWith("<!DOCTYPE Other:thing>\n<quillpage>"), text.constData());
        QCOMPARE(s->readValue("/a"), QString("1"));
        QCOMPARE(s->readValue("/b"), QString("2"));
    }

    // Files written by an editor or another program: whatever stands before
    // the root, our writes must leave a file that we read back with every
    // value, and the next start must not put it aside as damaged.
    void anyPrologueSurvivesWrites_data()
    {
        // Qt Test takes a bare string literal in a row as a QString, which would not match these
        // columns. The values are therefore wrapped in QByteArray or joined to dt.
        QTest::addColumn<QByteArray>("prologue");
        QTest::addColumn<QByteArray>("doctype"); // the line the written file starts with, if any
        const QByteArray dt = "<!DOCTYPE Quillpage:settings>";
        QTest::newRow("none") << QByteArray() << QByteArray();
        QTest::newRow("document type") << dt + "\n" << dt;
        // An empty doctype column means that the written file must hold no document type at all:
        // the store may not add its own to a document that came without one.
        QTest::newRow("declaration") << QByteArray("<?xml version=\"1.0\"?>\n") << QByteArray();
        QTest::newRow("declaration, document type")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + dt + "\n" << dt;
        QTest::newRow("declaration in Latin-1, document type")
            << "<?xml version='1.0' encoding='ISO-8859-1' standalone='yes'?>\n" + dt + "\n" << dt;
        // The expected line ends in a plain line feed and stands at the start of the file, so
        // neither the byte order mark nor the carriage return may survive there.
        QTest::newRow("byte order mark, declaration, document type")
            << "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + dt + "\r\n" << dt;
        QTest::newRow("processing instruction, document type")
            << "<?xml-stylesheet href=\"s.css\"?>\n" + dt + "\n" << dt;
        QTest::newRow("declaration, comment, instruction, document type")
            << "<?xml version=\"1.0\"?>\n<!-- saved by hand -->\n<?editor x?>\n" + dt + "\n<!-- after -->\n" << dt;
        QTest::newRow("document type with a system id")
            << QByteArray("<!DOCTYPE Quillpage:settings SYSTEM \"settings.dtd\">\n")
            << QByteArray("<!DOCTYPE Quillpage:settings SYSTEM \"settings.dtd\">");
        // The subset has line breaks and a closing angle bracket of its own, so the document type
        // ends only after the square bracket. The whole text is expected back unchanged.
        QTest::newRow("declaration, document type with an internal subset")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE Quillpage:settings [\n <!ENTITY who \"me\">\n]>\n")
            << QByteArray("<!DOCTYPE Quillpage:settings [\n <!ENTITY who \"me\">\n]>");
    }
    void anyPrologueSurvivesWrites()
    {
        QFETCH(QByteArray, prologue);
        QFETCH(QByteArray, doctype);
        QDir().mkpath(m_dir->path() + "/user");
        writeSettingsFile(local(), prologue + "<quillpage><ui><name>caf\xC3\xA9</name></ui></quillpage>\n");
        // The declared encoding decides how the bytes are read: the accented letter is the single
        // byte E9 in Latin-1, while the UTF-8 pair C3 A9 would read as two characters. This
        // replaces the file written just above.
        if (prologue.contains("ISO-8859-1"))
            writeSettingsFile(local(), prologue + "<quillpage><ui><name>caf\xE9</name></ui></quillpage>\n");
        // Round 0 reads the file as planted, round 1 the file the store saved itself, so a save
        // that loses the name or garbles its encoding shows up in the second pass.
        for (int round = 0; round < 2; ++round) {
            auto s = open();
            QCOMPARE(s->readValue("/ui/name"), QString::fromUtf8("caf\xC3\xA9"));
            QVERIFY(s->writeLocalValue("/ui/round", QString::number(round)));
            QVERIFY(s->removeLocalKey("/ui/gone"));
            QCOMPARE(s->readValue("/ui/round"), QString::number(round));
            const QByteArray text = readAll(local());
            QDomDocument check;
            QVERIFY2(check.setContent(text), text.constData());
            // The blank after xml matters: it picks out the declaration and lets an xml-stylesheet
            // instruction pass. A file without a declaration is taken as UTF-8, so the Latin-1 row
            // holds only if the text is converted on saving.
            QVERIFY2(!text.contains("<?xml "), text.constData());
            if (!doctype.isEmpty()) {
                // The document type must come first in the file, even in the rows where a comment
                // or an instruction stood before it.
                QVERIFY2(text.startsWith(doctype + "\n"), text.constData());
                QCOMPARE(text.count("<!DOCTYPE"), 1);
            } else {
                QVERIFY2(!text.contains("<!DOCTYPE"), text.constData());
            }
        }
        QVERIFY(QDir(m_dir->path() + "/user").entryList({"BADSETTINGS*.xml"}).isEmpty());
    }

    void enumKeysMergesWithoutDuplicates()
    {
        auto s = open();
        QVERIFY(s->writeGlobalValue("/system/b", "1"));
        QVERIFY(s->writeGlobalValue("/system/a", "1"));
        QVERIFY(s->writeCommonGlobalValue("/system/z", "1"));
        QVERIFY(s->writeCommonGlobalValue("/system/a", "1"));
        const QStringList keys = s->enumKeys("/system");
        // The order is global, local, common, which is not the order in which reads prefer the
        // documents. Here b and a come from the global document as written, logmaxlines from the
        // local one and z from the common one; the second a is left out as a duplicate.
        QCOMPARE(keys.mid(0, 2), QStringList({"b", "a"}));
        QCOMPARE(keys.count("a"), 1);
        QVERIFY(keys.indexOf("logmaxlines") > 1);
        QCOMPARE(keys.last(), QString("z"));
        QCOMPARE(s->enumKeys("/nothing/here"), QStringList());
    }

    void segmentsMatchDirectChildrenOnly()
    {
        auto s = open();
        QVERIFY(s->writeLocalValue("/defaults/drawable/x/font", "Nested"));
        // A font element already exists deeper down. A search through all descendants would return
        // Nested here, so the path has to be walked child by child.
        QCOMPARE(s->readValue("/defaults/font"), QString());
        QVERIFY(s->writeLocalValue("/defaults/font", "Top"));
        QCOMPARE(s->readValue("/defaults/font"), QString("Top"));
        QCOMPARE(s->readValue("/defaults/drawable/x/font"), QString("Nested"));
    }

    void removalDropsTheWholeSubtree()
    {
        auto s = open();
        QVERIFY(s->writeLocalValue("/recent/a", "1"));
        QVERIFY(s->writeLocalValue("/recent/b/c", "2"));
        QVERIFY(s->removeLocalKey("/recent"));
        QCOMPARE(s->readValue("/recent/b/c"), QString());
        QCOMPARE(s->enumKeys("/recent"), QStringList());
        const QByteArray before = readAll(local());
        // Removing a key that does not exist counts as success.
        QVERIFY(s->removeLocalKey("/never/written"));
        QCOMPARE(readAll(local()), before); // nothing created for a missing key
    }

    void unusableKeysAreRefusedWithoutDamage_data()
    {
        // Path segments become XML element names, which may hold no blanks or angle brackets and
        // may not start with a digit. Such a key has to be refused before anything is changed.
        QTest::addColumn<QString>("key");
        QTest::newRow("blank in name") << "/recent files/a";
        QTest::newRow("markup") << "/a/<b>";
        QTest::newRow("digit first") << "/1st/value";
        // A file its next read would refuse as nested too deep is never
        // written: the user's other settings would be put aside with it.
        QTest::newRow("deeper than a settings file may nest") << QString("/k").repeated(2000);
    }
    void unusableKeysAreRefusedWithoutDamage()
    {
        QFETCH(QString, key);
        auto s = open();
        QVERIFY(s->writeLocalValue("/keep", "me"));
        const QByteArray before = readAll(local());
        QVERIFY(!s->writeLocalValue(key, "x"));
        QCOMPARE(readAll(local()), before);
        QCOMPARE(s->readValue("/keep"), QString("me"));
        // Reopening parses the file again, which would show damage that the first store could hide
        // by answering from memory.
        s.reset();
        QCOMPARE(open()->readValue("/keep"), QString("me"));
    }

    void damagedUserFileIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("damaged");
        QTest::newRow("cut off") << QByteArray("<quillpage><system><dirtyshutdown>true</dirtys");
        // Well formed, but nested far deeper than any settings file: refused
        // before the DOM parser spends seconds on it.
        QTest::newRow("nested 20,000 deep") << QByteArray("<quillpage><system><dirtyshutdown>true</dirtyshutdown>"
                                                          + QByteArray("<a>").repeated(20000)
                                                          + QByteArray("</a>").repeated(20000)
                                                          + "</system></quillpage>");
    }
    void damagedUserFileIsKeptAside()
    {
        QFETCH(QByteArray, damaged);
        QDir().mkpath(m_dir->path() + "/user");
        writeSettingsFile(local(), damaged);
        {
            // The seed store gets a local path of its own, so that the damaged file is first met
            // by the store under test.
            WXmlSettings seed(m_dir->path() + "/seed.xml", global(), common(), "Quillpage");
            QVERIFY(seed.writeGlobalValue("/ui/theme", "dark"));
        }
        auto s = open();
        // Both damaged texts carry a dirtyshutdown of true, but a refused document counts as none
        // at all, so nothing is salvaged from it.
        QVERIFY(!s->dirtyShutdown());
        QCOMPARE(s->readValue("/ui/theme"), QString("dark"));
        const QStringList bad = QDir(m_dir->path() + "/user").entryList({"BADSETTINGS*.xml"});
        QCOMPARE(bad.size(), 1);
        // The name has 11 + 36 + 4 = 51 characters: the fixed start, a middle part and the suffix.
        QCOMPARE(bad.first().size(), int(strlen("BADSETTINGS") + 36 + strlen(".xml")));
        // The user's bytes must survive unchanged under the new name, while a new document with
        // the defaults takes the old place.
        QCOMPARE(readAll(m_dir->path() + "/user/" + bad.first()), damaged);
        QCOMPARE(s->readValue("/system/logmaxlines"), QString("512"));
    }

    void damagedGlobalFileIsNeverOverwritten_data()
    {
        QTest::addColumn<QByteArray>("damaged");
        QTest::newRow("cut off") << QByteArray("<quillpage><oops>");
        QTest::newRow("nested 20,000 deep") << QByteArray("<quillpage><oops>x</oops>" + QByteArray("<a>").repeated(20000)
                                                          + QByteArray("</a>").repeated(20000) + "</quillpage>");
    }
    // Unlike the user's file, a damaged global file stays where it is. It reads as empty, and
    // writes and removals are refused, since a save would replace contents that could not be
    // parsed.
    void damagedGlobalFileIsNeverOverwritten()
    {
        QFETCH(QByteArray, damaged);
        writeSettingsFile(global(), damaged);
        auto s = open();
        // In the nested row oops holds a readable x before the deep part begins, and even that
        // must not be returned.
        QCOMPARE(s->readGlobalValue("/oops"), QString());
        QVERIFY(!s->writeGlobalValue("/ui/x", "1"));
        QVERIFY(!s->removeGlobalKey("/oops"));
        QCOMPARE(readAll(global()), damaged);
    }

    // What another program (or a person, by hand) changes in a settings
    // file is read at once, however the file is replaced: in place with the
    // same length, or by a new file renamed over it.
    void changesMadeElsewhereAreRead()
    {
        auto s = open();
        QVERIFY(s->writeLocalValue("/ui/colour", "red"));
        QVERIFY(s->writeGlobalValue("/ui/size", "10"));
        QCOMPARE(s->readValue("/ui/colour"), QString("red"));
        QCOMPARE(s->readValue("/ui/size"), QString("10"));
        {
            auto other = open();
            // The new value is as long as red, so the file keeps its size and a check of the
            // length alone would miss the change.
            QVERIFY(other->writeLocalValue("/ui/colour", "tan"));
        }
        QCOMPARE(s->readValue("/ui/colour"), QString("tan"));
        // In place, the same number of bytes.
        QByteArray text = readAll(global());
        QVERIFY(text.contains("<size>10</size>"));
        text.replace("<size>10</size>", "<size>12</size>");
        {
            QFile f(global());
            // ReadWrite without Truncate overwrites from position 0 in the same file. The scope
            // closes it, so the bytes are out before the next read.
            QVERIFY(f.open(QIODevice::ReadWrite));
            QCOMPARE(f.write(text), qint64(text.size()));
        }
        QCOMPARE(s->readValue("/ui/size"), QString("12"));
        // A deleted file counts as an empty document, so the old value must not linger in memory.
        // The next write makes the file again.
        QFile::remove(global());
        QCOMPARE(s->readValue("/ui/size"), QString());
        QVERIFY(s->writeGlobalValue("/ui/size", "14"));
        QCOMPARE(open()->readGlobalValue("/ui/size"), QString("14"));
    }

    // Held writes are read at once and reach the file in one save when let
    // go (nested holds: with the last), or with the store at the latest.
    void heldWritesAreSavedOnce()
    {
        auto s = open();
        const QByteArray before = readAll(local());
        // Holds are counted: two calls need two releases, and the first release returns true
        // without saving anything.
        s->holdWrites();
        s->holdWrites();
        QVERIFY(s->writeLocalValue("/ui/a", "1"));
        QVERIFY(s->writeLocalValue("/ui/b", "2"));
        QVERIFY(s->writeGlobalValue("/ui/c", "3"));
        QCOMPARE(s->readValue("/ui/a"), QString("1"));
        QCOMPARE(readAll(local()), before);
        // No global file existed before, so even its creation has to wait for the last release.
        QVERIFY(!QFileInfo::exists(global()));
        QVERIFY(s->releaseWrites());
        QCOMPARE(readAll(local()), before);
        QVERIFY(s->releaseWrites());
        QCOMPARE(open()->readValue("/ui/b"), QString("2"));
        QCOMPARE(open()->readGlobalValue("/ui/c"), QString("3"));

        s->holdWrites();
        QVERIFY(s->writeLocalValue("/ui/d", "4"));
        s.reset();
        QCOMPARE(open()->readValue("/ui/d"), QString("4"));
    }

    void startLeavesTheInstallationAlone()
    {
        // The global and common documents lie beside the installed program:
        // a start neither makes nor changes them, and the first global value
        // stored makes the file.
        auto s = open();
        // The answer covers a file that does not exist yet, and finding it out must not leave one
        // behind, as the next check shows.
        QVERIFY(s->globalWritable());
        QVERIFY(!QFileInfo::exists(global()));
        QVERIFY(!QFileInfo::exists(common()));
        QCOMPARE(s->readGlobalValue("/ui/x"), QString());
        QVERIFY(s->writeGlobalValue("/ui/x", "1"));
        QVERIFY(!QFileInfo::exists(common()));
        auto again = open();
        QCOMPARE(again->readGlobalValue("/ui/x"), QString("1"));
        QVERIFY(readAll(global()).startsWith("<!DOCTYPE Quillpage:settings>"));
    }

    void unwritableInstallationFiles()
    {
        // The folders of the global path do not exist, and the store does not create them. The
        // common file lies in a folder that does exist, yet its writes are refused as well; only
        // local writes keep working.
        WXmlSettings s(local(), m_dir->path() + "/missing/folder/Quillpage.xml", common(), "Quillpage");
        QVERIFY(!s.globalWritable());
        QVERIFY(!s.writeGlobalValue("/a", "1"));
        QVERIFY(!s.writeCommonGlobalValue("/a", "1"));
        QVERIFY(!s.removeCommonGlobalKey("/a"));
        QVERIFY(s.writeLocalValue("/a", "1"));
        QCOMPARE(s.readGlobalValue("/a"), QString());
    }

    // Three threads share one store and one file, each adding 15 keys under its own parent. If two
    // saves started from the same old state, one would drop the other's key and a count at the end
    // would fall below 15.
    void concurrentWritersLoseNothing()
    {
        auto s = open();
        WXmlSettings* store = s.get();
        const int perThread = 15;
        QList<QThread*> threads;
        for (int t = 0; t < 3; ++t) {
            // t is copied because the loop changes it while threads run. The results of the writes
            // are ignored here; a refused write shows up in the key counts.
            threads << WFunctionThread::create([store, t, perThread] {
                for (int i = 0; i < perThread; ++i)
                    store->writeLocalValue(QString("/load/t%1/k%2").arg(t).arg(i), QString::number(i));
            });
            threads.last()->start();
        }
        // Waiting comes before the count, so that no write is still under way, and before the
        // delete, as a running QThread must not be destroyed.
        for (QThread* th : threads) {
            QVERIFY(th->wait(60000));
            delete th;
        }
        for (int t = 0; t < 3; ++t)
            QCOMPARE(store->enumKeys(QString("/load/t%1").arg(t)).size(), perThread);
    }

    void colours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("three parts") << "10:20:30" << QColor(10, 20, 30, 255);
        QTest::newRow("four parts") << "10:20:30:40" << QColor(10, 20, 30, 40);
        // With five parts the fourth is not taken as alpha: 1:2:3:4:5 gives 255, where 10:20:30:40
        // gives 40.
        QTest::newRow("five parts, alpha opaque") << "1:2:3:4:5" << QColor(1, 2, 3, 255);
        QTest::newRow("non-numeric reads 0") << "x:20:30" << QColor(0, 20, 30, 255);
        QTest::newRow("too short") << "10:20" << QColor();
        QTest::newRow("empty") << "" << QColor();
    }
    void colours()
    {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        const QColor c = WXmlSettings::stringToColor(text);
        QCOMPARE(c.isValid(), colour.isValid());
        // An invalid QColor still returns some rgba() value, so the parts are compared only for
        // valid colours.
        if (colour.isValid())
            QCOMPARE(c.rgba(), colour.rgba());
        // Writing gives four parts, alpha included, even for an opaque colour.
        QCOMPARE(WXmlSettings::colorToString(QColor(255, 0, 0)), QString("255:0:0:255"));
    }

    void backupNames_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("backup");
        // The .bak goes in front of the last suffix only, which keeps its case: SET.XML becomes
        // SET.bak.XML. An xml earlier in the name or in a folder stays untouched, and without a
        // suffix .bak goes at the end.
        QTest::newRow("plain") << "/u/Quillpage.xml" << "/u/Quillpage.bak.xml";
        QTest::newRow("upper-case inner suffix") << "/u/A.XML.xml" << "/u/A.XML.bak.xml";
        QTest::newRow("xml in a folder name") << "/u/conf.xml.d/Quillpage.xml" << "/u/conf.xml.d/Quillpage.bak.xml";
        QTest::newRow("upper-case suffix") << "/u/SET.XML" << "/u/SET.bak.XML";
        QTest::newRow("no suffix") << "/u/settings" << "/u/settings.bak";
    }
    void backupNames()
    {
        QFETCH(QString, file);
        QFETCH(QString, backup);
        QCOMPARE(WXmlSettings::backupFileName(file), backup);
    }

    void backupsReplaceOlderOnes()
    {
        auto s = open();
        const QString bak = m_dir->path() + "/user/Quillpage.bak.xml";
        // A plain QFile::copy does not overwrite an existing file, so this stale backup shows
        // whether the older one is really replaced.
        writeSettingsFile(bak, "stale");
        QVERIFY(s->createLocalBackup());
        QCOMPARE(readAll(bak), readAll(local()));
        // No global value has been stored, so neither installation file exists at this point; this
        // one call still has to leave backups of both documents.
        QVERIFY(s->createGlobalBackup());
        QVERIFY(QFileInfo::exists(m_dir->path() + "/Quillpage.bak.xml"));
        QVERIFY(QFileInfo::exists(m_dir->path() + "/commons.bak.xml"));
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the moc file has to be included here, after the
// class.
PARLANCE_TEST(tst_XmlSettings)
#include "tst_XmlSettings.moc"
