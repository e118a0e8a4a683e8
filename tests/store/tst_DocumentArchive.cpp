#include "WTestRegistry.h"
#include "WTestRun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/time.h>
#include <unistd.h>

#include "WArchiveFixture.h"
#include "WDocumentXmlSerializer.h"
#include "WDrawable.h"
#include "WZipFixture.h"
#include "WZipper.h"

namespace {

// Every file below a folder, relative to it.
QStringList filesBelow(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

bool save(const WDrawable& document, const QString& path, const QString& title = QStringLiteral("T"),
          const QStringList& binaries = QStringList(), QString* error = nullptr)
{
    WDocumentXmlSerializer s;
    s.beginSave(QStringLiteral("Parlance"), QString());
    s.addDocument(document, title, QStringLiteral("Author"));
    for (const QString& b : binaries)
        s.addBinary(b);
    const bool ok = s.saveFile(path);
    if (error)
        *error = s.errorString();
    return ok;
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class tst_DocumentArchive : public QObject
{
    Q_OBJECT

    QTemporaryDir m_scratch;
    QString m_base;

private slots:
    void init()
    {
        // Loads unpack below m_base; the test checks nothing lands beside it.
        m_base = m_scratch.filePath(QStringLiteral("Temp"));
        QDir().mkpath(m_base);
        WDocumentXmlSerializer::setTemporaryBase(m_base);
    }
    void cleanup()
    {
        WDocumentXmlSerializer::setTemporaryBase(QString());
        QDir(m_scratch.path()).removeRecursively();
        QDir().mkpath(m_scratch.path());
    }

    // A document of several pages saves to a standard zip archive and loads
    // back with the same XML form; the extraction folder goes with the load.
    void saveAndLoadRoundTrip()
    {
        std::unique_ptr<WDrawable> document(WArchiveFixture::makeDocument(3, 4, 1));
        const QString picture = m_scratch.filePath(QStringLiteral("Picture One.png"));
        {
            QFile f(picture);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not really a picture, but bytes that must travel");
        }
        const QString path = m_scratch.filePath(QStringLiteral("doc.pxd"));
        QString error;
        QVERIFY2(save(*document, path, QStringLiteral("My title"), {picture, picture}, &error), qPrintable(error));

        if (const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip")); !unzip.isEmpty()) {
            QProcess p;
            p.start(unzip, {QStringLiteral("-Z1"), path});
            QVERIFY(p.waitForFinished(10000 * WTestRun::timeScale()));
            QCOMPARE(p.exitCode(), 0);
            QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
                     QStringList({"doc.xml", "Picture One.png"}));
        }

        WDocumentXmlSerializer s;
        QString title, version;
        QVERIFY2(s.beginLoad(path, title, version), qPrintable(s.errorString()));
        QCOMPARE(title, QStringLiteral("Parlance"));
        QString docTitle, author;
        std::unique_ptr<WDrawable> loaded(s.loadDocument(docTitle, author, nullptr));
        QVERIFY(loaded);
        QCOMPARE(docTitle, QStringLiteral("My title"));
        QCOMPARE(author, QStringLiteral("Author"));
        const QString original = WArchiveFixture::xmlForm(*document);
        QVERIFY(original.count(QStringLiteral("<Drawable")) >= 13);
        QCOMPARE(WArchiveFixture::xmlForm(*loaded), original);

        const QString extracted = s.extractedFile(QStringLiteral("Picture One.png"));
        QVERIFY(!extracted.isEmpty());
        QCOMPARE(contents(extracted), contents(picture));
        QVERIFY(extracted.startsWith(m_base));
        s.endLoad();
        QVERIFY(!QFile::exists(extracted));
        QCOMPARE(filesBelow(m_base), QStringList());
    }

    // Binary item names from a file are only ever bare names of files this
    // load extracted.
    void extractedFileNamesAreBare_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::newRow("bare") << "a.png" << true;
        QTest::newRow("climbing") << "../a.png" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("subfolder") << "sub/a.png" << false;
        QTest::newRow("backslash") << "..\\a.png" << false;
        QTest::newRow("drive") << "C:a.png" << false;
        QTest::newRow("not in archive") << "b.png" << false;
        QTest::newRow("doc.xml itself") << "doc.xml" << false;
        QTest::newRow("empty") << "" << false;
    }
    void extractedFileNamesAreBare()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        std::unique_ptr<WDrawable> document(WArchiveFixture::makeDocument(1, 1, 0));
        const QString picture = m_scratch.filePath(QStringLiteral("a.png"));
        {
            QFile f(picture);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        const QString path = m_scratch.filePath(QStringLiteral("doc.pxd"));
        QVERIFY(save(*document, path, QStringLiteral("T"), {picture}));
        WDocumentXmlSerializer s;
        QString title, version;
        QVERIFY(s.beginLoad(path, title, version));
        QCOMPARE(!s.extractedFile(name).isEmpty(), found);
    }

    // Damaged and hostile archives fail with a reason, and nothing is
    // written outside the private extraction folder (which goes too).
    void damagedArchivesFail_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // What the reason says, where it matters: where the parser stopped,
        // or no place at all for a text refused before parsing.
        QTest::addColumn<QRegularExpression>("reason");
        const QRegularExpression any(QStringLiteral("."));
        const QByteArray goodXml = "<PellixDocument AppTitle=\"Parlance\" AppVersion=\"\"><DocData/></PellixDocument>";
        const QByteArray good = WZipFixture::archive({{"doc.xml", goodXml}});
        QTest::newRow("truncated") << good.left(good.size() / 2) << any;
        QTest::newRow("not a zip") << QByteArray("just some text, no archive at all") << any;
        QTest::newRow("empty file") << QByteArray() << any;
        QTest::newRow("missing doc.xml") << WZipFixture::archive({{"other.xml", goodXml}}) << any;
        QTest::newRow("bad xml") << WZipFixture::archive({{"doc.xml", "<PellixDocument><DocData></Pellix"}})
                                 << QRegularExpression(QStringLiteral("\\(line 1, column \\d+\\)$"));
        // Well formed, but nested far deeper than any document: refused
        // before the DOM parser spends seconds on it.
        QTest::newRow("doc.xml nested 20,000 deep") << WZipFixture::archive(
            {{"doc.xml", "<PellixDocument><DocData>" + QByteArray("<a>").repeated(20000)
                             + QByteArray("</a>").repeated(20000) + "</DocData></PellixDocument>"}})
            << QRegularExpression(QStringLiteral("nest more than \\d+ levels deep$"));
        QTest::newRow("climbing name")
            << WZipFixture::archive({{"doc.xml", goodXml}, {"../escaped.txt", "x"}}) << any;
        QTest::newRow("deep climbing name")
            << WZipFixture::archive({{"doc.xml", goodXml}, {"a/../../escaped.txt", "x"}}) << any;
        QTest::newRow("absolute name")
            << WZipFixture::archive({{"doc.xml", goodXml}, {"/tmp/escaped.txt", "x"}}) << any;
        QTest::newRow("backslash name")
            << WZipFixture::archive({{"doc.xml", goodXml}, {"..\\escaped.txt", "x"}}) << any;
        QTest::newRow("drive name") << WZipFixture::archive({{"doc.xml", goodXml}, {"C:escaped.txt", "x"}}) << any;
        WZipFixture::Entry link{"escaped", "/tmp", true};
        QTest::newRow("link") << WZipFixture::archive({{"doc.xml", goodXml}, link}) << any;
        WZipFixture::Entry huge{"doc.xml", goodXml};
        huge.declaredSize = qint64(1) << 30;
        QTest::newRow("1 GB claim") << WZipFixture::archive({huge}) << any;
    }
    void damagedArchivesFail()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QRegularExpression, reason);
        const QString path = m_scratch.filePath(QStringLiteral("damaged.pxd"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        const QStringList before = filesBelow(m_scratch.path());
        {
            WDocumentXmlSerializer s;
            QString title, version;
            QVERIFY(!s.beginLoad(path, title, version));
            QVERIFY2(reason.match(s.errorString()).hasMatch(), qPrintable(s.errorString()));
            QString t, a;
            QVERIFY(!s.loadDocument(t, a, nullptr));
        }
        QCOMPARE(filesBelow(m_scratch.path()), before);
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/escaped.txt")) || QFileInfo(QStringLiteral("/tmp/escaped.txt")).lastModified().secsTo(QDateTime::currentDateTime()) > 60);
    }

    // A "doc.xml" left by an earlier load never opens as a later document.
    void earlierLoadNeverOpensAgain()
    {
        std::unique_ptr<WDrawable> document(WArchiveFixture::makeDocument(1, 2, 0));
        const QString good = m_scratch.filePath(QStringLiteral("good.pxd"));
        QVERIFY(save(*document, good));
        WDocumentXmlSerializer first;
        QString title, version;
        QVERIFY(first.beginLoad(good, title, version));
        // Left loaded (no endLoad): its files are still there.
        const QString bad = m_scratch.filePath(QStringLiteral("bad.pxd"));
        {
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(WZipFixture::archive({{"picture.png", "x"}}));
        }
        WDocumentXmlSerializer second;
        QVERIFY(!second.beginLoad(bad, title, version));
        QVERIFY(second.errorString().contains(QStringLiteral("doc.xml")));
    }

    // A save that cannot complete reports failure and leaves the old file
    // exactly as it was, with no partial file beside it.
    void failedSaveKeepsOldFile_data()
    {
        QTest::addColumn<QString>("failure");
        // What the message starts with ("%1" the scratch folder).
        QTest::addColumn<QString>("message");
        QTest::newRow("binary file gone") << "binary" << "The file \"%1/gone.png\" could not be saved: ";
        QTest::newRow("no temporary folder") << "temporary" << "No temporary folder for saving: ";
        QTest::newRow("an extra file of a picture's name")
            << "clash" << "Two files named \"same.png\" cannot both be saved";
    }
    void failedSaveKeepsOldFile()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        std::unique_ptr<WDrawable> document(WArchiveFixture::makeDocument(1, 2, 0));
        const QString folder = m_scratch.filePath(QStringLiteral("docs"));
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/doc.pxd");
        QVERIFY(save(*document, path, QStringLiteral("old")));
        const QByteArray old = contents(path);

        std::unique_ptr<WDrawable> changed(WArchiveFixture::makeDocument(2, 3, 1));
        WDocumentXmlSerializer s;
        s.beginSave(QStringLiteral("Parlance"), QString());
        s.addDocument(*changed, QStringLiteral("new"), QString());
        if (failure == QLatin1String("binary")) {
            const QString picture = m_scratch.filePath(QStringLiteral("gone.png"));
            QFile f(picture);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
            f.close();
            QVERIFY(s.addBinary(picture) >= 0);
            QVERIFY(QFile::remove(picture));
        } else if (failure == QLatin1String("temporary")) {
            WDocumentXmlSerializer::setTemporaryBase(m_scratch.filePath(QStringLiteral("missing/folder")));
        } else {
            // A picture and then an extra file under the picture's name:
            // one would overwrite the other on load.
            QDir().mkpath(m_scratch.filePath(QStringLiteral("a")));
            QDir().mkpath(m_scratch.filePath(QStringLiteral("b")));
            QStringList files;
            for (const char* sub : {"a", "b"}) {
                QFile f(m_scratch.filePath(QString::fromLatin1(sub) + QStringLiteral("/same.png")));
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(sub);
                f.close();
                files << f.fileName();
            }
            QVERIFY(s.addBinary(files.at(0)) >= 0);
            QVERIFY(s.addExtraFile(files.at(1), QStringLiteral("same.png")));
        }
        QVERIFY(!s.saveFile(path));
        const QString expected = message.contains(QLatin1String("%1")) ? message.arg(m_scratch.path()) : message;
        QVERIFY2(s.errorString().startsWith(expected), qPrintable(s.errorString()));
        QCOMPARE(contents(path), old);
        QCOMPARE(filesBelow(folder), QStringList({"doc.pxd"}));
    }

    // Killing the saving program at any moment leaves the old or the new
    // complete file.
    void killedSaveLeavesACompleteFile()
    {
        const QString helper = QStringLiteral(PARLANCE_SAVE_LOOP);
        QVERIFY2(QFileInfo::exists(helper), qPrintable(helper));
        const QString folder = m_scratch.filePath(QStringLiteral("killed"));
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/doc.pxd");
        std::unique_ptr<WDrawable> document(WArchiveFixture::makeDocument(4, 10, 0));
        QVERIFY(save(*document, path, QStringLiteral("initial")));

        // The helper forks a saver per round, kills it at a random moment
        // of its saves and loads what is left.
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(helper, {path, QStringLiteral("50")});
        QVERIFY(p.waitForStarted(5000 * WTestRun::timeScale()));
        QVERIFY(p.waitForFinished(120000 * WTestRun::timeScale()));
        QCOMPARE(p.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 50);
        int sawNew = 0;
        for (const QString& line : lines) {
            QVERIFY2(line.startsWith(QLatin1String("ok ")), qPrintable(line));
            const QString docTitle = line.mid(3);
            QVERIFY2(docTitle == QLatin1String("initial") || docTitle.startsWith(QLatin1String("round ")),
                     qPrintable(docTitle));
            if (docTitle.startsWith(QLatin1String("round ")))
                ++sawNew;
        }
        QVERIFY(sawNew > 0);
        // Partial archives of killed saves were left beside the file, never
        // in its place, and the next save clears them away.
        QVERIFY(filesBelow(folder).contains(QStringLiteral("doc.pxd")));
        QVERIFY(save(*document, path, QStringLiteral("final")));
        const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left, QStringList({"doc.pxd"}));
    }

    // The private folders of killed saves go at the next save; a running
    // save's folder and one just being made stay.
    void staleWorkFoldersAreCleared()
    {
        const QString base = WDocumentXmlSerializer::temporaryBase();
        auto folder = [&base](const QString& name, bool withLock) {
            const QString path = base + QLatin1Char('/') + name;
            QDir().mkpath(path);
            QFile xml(path + QStringLiteral("/doc.xml"));
            if (xml.open(QIODevice::WriteOnly))
                xml.write("<partial");
            if (withLock) {
                QFile lock(path + QStringLiteral("/.lock"));
                if (lock.open(QIODevice::WriteOnly))
                    lock.close();
            }
            return path;
        };
        const QString killed = folder(QStringLiteral("parlance-save-Kil1ed"), true);
        const QString running = folder(QStringLiteral("parlance-save-Runn1n"), true);
        const QString starting = folder(QStringLiteral("parlance-save-St4rts"), false);
        const QString old = folder(QStringLiteral("parlance-save-0ld000"), false);
        const QByteArray oldPath = QFile::encodeName(old);
        struct timeval times[2] = {{1000000000, 0}, {1000000000, 0}};
        QCOMPARE(::utimes(oldPath.constData(), times), 0);
        const int fd = ::open(QFile::encodeName(running + QStringLiteral("/.lock")).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);

        std::unique_ptr<WDrawable> document(WArchiveFixture::makeDocument(1, 1, 0));
        const QString path = m_scratch.filePath(QStringLiteral("work.pxd"));
        QVERIFY(save(*document, path));
        ::close(fd);
        QVERIFY(!QFileInfo::exists(killed));
        QVERIFY(!QFileInfo::exists(old));
        QVERIFY(QFileInfo::exists(running + QStringLiteral("/doc.xml")));
        QVERIFY(QFileInfo::exists(starting));
        // Its own folder went with the save.
        QCOMPARE(QDir(base).entryList({QStringLiteral("parlance-save-*")}, QDir::Dirs).size(), 2);
        QDir(running).removeRecursively();
        QDir(starting).removeRecursively();
    }

    // What killed saves left (a reservation, the archive made from its
    // name, the zip library's own temporary file) goes at the next save or
    // load of the same file; the files of another file's save, and those of
    // a save still running (its reservation locked), stay.
    void staleSavesAreCleared_data()
    {
        QTest::addColumn<bool>("byLoad");
        QTest::newRow("next save") << false;
        QTest::newRow("next load") << true;
    }
    void staleSavesAreCleared()
    {
        QFETCH(bool, byLoad);
        const QString folder = m_scratch.filePath(byLoad ? QStringLiteral("staleLoad") : QStringLiteral("staleSave"));
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/doc.pxd");
        std::unique_ptr<WDrawable> document(WArchiveFixture::makeDocument(2, 3, 0));
        QVERIFY(save(*document, path, QStringLiteral("first")));
        auto touch = [&folder](const QString& name) {
            QFile f(folder + QLatin1Char('/') + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("partial");
        };
        // A killed save of this file.
        touch(QStringLiteral(".doc.pxd.saving-Ab3dEf"));
        touch(QStringLiteral(".doc.pxd.saving-Ab3dEf.zip"));
        touch(QStringLiteral(".doc.pxd.saving-Ab3dEf.zip.x1Y2z3"));
        // An archive of the older form, written under the reservation's name.
        touch(QStringLiteral(".doc.pxd.saving-Zz9Yy8"));
        // A save of this file still running in another program.
        touch(QStringLiteral(".doc.pxd.saving-Live01"));
        touch(QStringLiteral(".doc.pxd.saving-Live01.zip"));
        // A killed save of another file, and a file that merely looks alike.
        touch(QStringLiteral(".other.pxd.saving-Qw3rTy"));
        touch(QStringLiteral("doc.pxd.saving-notours"));
        const QByteArray live = QFile::encodeName(folder + QStringLiteral("/.doc.pxd.saving-Live01"));
        const int fd = ::open(live.constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);

        if (byLoad) {
            WDocumentXmlSerializer s;
            QString title, version;
            QVERIFY(s.beginLoad(path, title, version));
            s.endLoad();
        } else {
            QVERIFY(save(*document, path, QStringLiteral("second")));
        }
        ::close(fd);
        QCOMPARE(filesBelow(folder),
                 QStringList({".doc.pxd.saving-Live01", ".doc.pxd.saving-Live01.zip", ".other.pxd.saving-Qw3rTy",
                              "doc.pxd", "doc.pxd.saving-notours"}));
        // Once the running save is gone, its files are left-overs too.
        QCOMPARE(WDocumentXmlSerializer::removeStaleSaves(path), 2);
        QCOMPARE(filesBelow(folder),
                 QStringList({".other.pxd.saving-Qw3rTy", "doc.pxd", "doc.pxd.saving-notours"}));
    }
};

PARLANCE_TEST(tst_DocumentArchive)
#include "tst_DocumentArchive.moc"
