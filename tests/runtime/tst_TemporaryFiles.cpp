/*
 * Checks the temporary file and folder classes, then two small helpers: the physical memory figure
 * and the stripping of punctuation. The file tests follow one life cycle: a unique name is made
 * from a template, the entry appears on disk only on open() or create(), and it goes when the
 * object is destroyed. They share m_dir as their parent folder, so each uses its own name prefix
 * there.
 */
#include "WTestRegistry.h"
#include "WRuntimeFunctions.h"
#include "WSystemInformation.h"
#include "WTemporaryDir.h"
#include "WTemporaryFSEntry.h"
#include "WTemporaryFile.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Lower-case hex digits in groups of 8-4-4-4-12, without braces. It has no capturing group of its
// own, so the patterns below add the parentheses.
const QString kUuid = QStringLiteral("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
}

class tst_TemporaryFiles : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void generatedNames_data()
    {
        QTest::addColumn<QString>("fileTemplate");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("settings") << "BADSETTINGSXXXXXX.xml" << "^BADSETTINGS(" + kUuid + ")\\.xml$";
        // Without a placeholder the unique part is appended after a dot.
        QTest::newRow("no placeholder") << "report" << "^report\\.(" + kUuid + ")$";
        // The back-reference \1 demands that both placeholders receive the same unique part.
        QTest::newRow("twice") << "XXXXXX-XXXXXX" << "^(" + kUuid + ")-\\1$";
        QTest::newRow("lower case is no placeholder") << "a_xxxxxx" << "^a_xxxxxx\\.(" + kUuid + ")$";
    }
    void generatedNames()
    {
        QFETCH(QString, fileTemplate);
        QFETCH(QString, pattern);
        const WTemporaryFSEntry entry(fileTemplate);
        const QString name = WTemporaryFSEntry::generateUniqueFilename(entry.fileTemplate());
        QVERIFY2(QRegularExpression(pattern).match(name).hasMatch(), qPrintable(name));
        // A second name from the same template must differ, since uniqueness comes from the call
        // and not from the template.
        QVERIFY(name != WTemporaryFSEntry::generateUniqueFilename(entry.fileTemplate()));
    }

    void fileIsCreatedOnOpenAndRemovedAfterwards()
    {
        QString name;
        {
            WTemporaryFile file(m_dir.path() + "/t_XXXXXX.dat");
            name = file.fileName();
            // The name is settled at construction, but nothing exists on disk until open().
            QVERIFY(!QFileInfo::exists(name));
            QVERIFY(file.open());
            QVERIFY(QFileInfo::exists(name));
            QCOMPARE(file.write("abc"), qint64(3));
            file.close();
            QVERIFY(file.open()); // reopening our own file is fine
        }
        QVERIFY(!QFileInfo::exists(name));

        WTemporaryFile kept(m_dir.path() + "/k_XXXXXX");
        kept.setAutoRemove(false);
        QVERIFY(kept.open());
        name = kept.fileName();
        kept.close();
        QVERIFY(QFileInfo::exists(name));
    }

    void openRefusesAPlantedFile()
    {
        WTemporaryFile file(m_dir.path() + "/p_XXXXXX");
        const QString target = m_dir.path() + "/victim.txt";
        QFile victim(target);
        QVERIFY(victim.open(QIODevice::WriteOnly));
        victim.write("keep");
        victim.close();
        // The link takes the chosen name before the first open(). Opening through it for writing
        // would reach victim.txt, so open() has to fail on an entry it did not create, and the
        // content check below shows the target is untouched.
        QVERIFY(QFile::link(target, file.fileName()));
        QVERIFY(!file.open());
        QVERIFY(victim.open(QIODevice::ReadOnly));
        QCOMPARE(victim.readAll(), QByteArray("keep"));
    }

    void setContentsCopiesAndRestoresTheSource()
    {
        QByteArray data;
        // The alphabet repeats every 26 bytes, so a copy that began at offset 10 would start with
        // k instead of a.
        for (int i = 0; i < 10000; ++i)
            data += char('a' + i % 26);
        QFile source(m_dir.path() + "/source.bin");
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.write(data);
        source.close();

        QVERIFY(source.open(QIODevice::ReadOnly));
        // An open source away from its start: the copy must still hold all 10000 bytes, and the
        // source must return to position 10.
        QVERIFY(source.seek(10));
        WTemporaryFile copy(m_dir.path() + "/c_XXXXXX");
        QVERIFY(copy.setContents(&source));
        QVERIFY(source.isOpen());
        QCOMPARE(source.pos(), qint64(10));
        QVERIFY(copy.isOpen());
        // The copy is left rewound, so readAll() below needs no seek.
        QCOMPARE(copy.pos(), qint64(0));
        QCOMPARE(copy.readAll(), data);
        source.close();

        // A closed source is opened for the copy and closed again; a second
        // copy replaces the first completely.
        QFile small(m_dir.path() + "/small.bin");
        QVERIFY(small.open(QIODevice::WriteOnly));
        small.write("xy");
        small.close();
        QVERIFY(copy.setContents(&small));
        QVERIFY(!small.isOpen());
        // Just two bytes remain; without truncation the rest of the earlier 10000 would follow
        // them.
        QCOMPARE(copy.readAll(), QByteArray("xy"));
    }

    void setContentsReportsFailures()
    {
        WTemporaryFile copy(m_dir.path() + "/f_XXXXXX");
        QVERIFY(!copy.setContents(nullptr));
        QFile missing(m_dir.path() + "/no-such-file");
        QVERIFY(!copy.setContents(&missing));
        QFile source(m_dir.path() + "/source2.bin");
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.write("data");
        source.close();
        // The parent folder does not exist, so the destination cannot be opened. The source must
        // end up closed on this path too, as it was before the call.
        WTemporaryFile nowhere(m_dir.path() + "/missing-folder/n_XXXXXX");
        QVERIFY(!nowhere.setContents(&source));
        QVERIFY(!source.isOpen());
    }

    void directoryIsEmptiedWithoutFollowingLinks()
    {
        const QString outside = m_dir.path() + "/outside";
        QDir().mkpath(outside);
        QFile keep(outside + "/keep.txt");
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.close();
        QString path;
        {
            WTemporaryDir dir(m_dir.path() + "/d_XXXXXX");
            path = dir.path();
            QVERIFY(!QFileInfo::exists(path));
            QVERIFY(dir.create());
            // Qt's permission flags use one hex digit per class, 0x0070 for the group and 0x0007
            // for others, so the mask is hexadecimal and not octal.
            QCOMPARE(int(QFile::permissions(path) & 0x0077), 0); // nobody else may enter
            QVERIFY(QDir(path).mkpath("a/b"));
            QFile f(path + "/a/b/file");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            // The link sits inside the tree and points out of it. Removal must delete the link
            // itself, because descending through it would delete keep.txt.
            QVERIFY(QFile::link(outside, path + "/a/link"));
        }
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(QFileInfo::exists(outside + "/keep.txt"));
    }

    void physicalMemoryIsPlausible()
    {
        const quint64 kib = WSystemInformation::getTotalPhysicalMemory();
        QVERIFY(kib > 16 * 1024); // more than 16 MiB
        // The figure is in KiB, so 2^40 of them make 2^50 bytes.
        QVERIFY(kib < (quint64(1) << 40)); // less than 1 PiB
    }

    void stripPunctuation_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("expected");
        // The leading inverted question mark stays, while the inverted exclamation mark in the
        // next row is stripped.
        QTest::newRow("spanish question") << QString::fromUtf8("¿qué?") << QString::fromUtf8("¿qué");
        QTest::newRow("spanish exclamation") << QString::fromUtf8("¡hola!") << "hola";
        // A word made only of stops comes back whole and not as an empty string.
        QTest::newRow("only stops") << "..." << "...";
        // More than one mark can go from the same end: here both the comma and the closing quote.
        QTest::newRow("quoted with comma") << "\"word,\"" << "word";
        QTest::newRow("curly quotes") << QString::fromUtf8("“word”") << "word";
        QTest::newRow("inner kept") << "don't" << "don't";
        QTest::newRow("plain") << "cat" << "cat";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("symbols are not punctuation") << "+5$" << "+5$";
    }
    void stripPunctuation()
    {
        QFETCH(QString, word);
        QFETCH(QString, expected);
        // The leading :: is needed because this test slot has the same name and would hide the
        // free function.
        QCOMPARE(::stripPunctuation(word), expected);
    }
};

PARLANCE_TEST(tst_TemporaryFiles)
#include "tst_TemporaryFiles.moc"
