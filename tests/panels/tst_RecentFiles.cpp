#include "WTestRegistry.h"

#include "WModalAnswer.h"
#include "WRecentFiles.h"
#include "WRecentFilesMenu.h"
#include "WXmlSettings.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The recent files of a mode: at most five, newest first, kept in the
// user's settings between runs; and the menu that shows them, loads the one
// chosen and reports one that has gone.
class tst_RecentFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<WXmlSettings> m_settings;

    // The settings file as another run of the program finds it.
    std::unique_ptr<WXmlSettings> settings() const
    {
        return std::make_unique<WXmlSettings>(m_dir->filePath("local.xml"), m_dir->filePath("global.xml"),
                                              m_dir->filePath("common.xml"), "Quillpage");
    }
    QString stored(int index) const
    {
        m_settings->setKey(QStringLiteral("/user"));
        return m_settings->readValue(QStringLiteral("RecentFile") + QString::number(index));
    }
    // A file that exists, named by its folder and name.
    QString file(const QString& name) const
    {
        const QString path = m_dir->filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        return f.open(QIODevice::WriteOnly) ? QFileInfo(path).absoluteFilePath() : QString();
    }
    static QStringList entries(const QMenu& menu)
    {
        QStringList out;
        for (QAction* a : menu.actions())
            out << a->text() + (a->isEnabled() ? "" : " (off)");
        return out;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_settings = settings();
    }
    void cleanup()
    {
        m_settings.reset();
        m_dir.reset();
    }

    // Each letter a file added, in order: the list newest first, five at
    // most, a file added again moved to the top once.
    void theListKeepsTheLastFive_data()
    {
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("newestFirst");
        QTest::newRow("one") << "a" << "a";
        QTest::newRow("newest first") << "abc" << "cba";
        QTest::newRow("six keep the last five") << "abcdef" << "fedcb";
        QTest::newRow("added again moves to the top") << "abcb" << "bca";
        QTest::newRow("five, the oldest again") << "abcdea" << "aedcb";
        QTest::newRow("six, one again") << "abcdefc" << "cfedb";
    }
    void theListKeepsTheLastFive()
    {
        QFETCH(QString, added);
        QFETCH(QString, newestFirst);
        WRecentFiles files(QStringLiteral("RecentFile"), m_settings.get());
        for (QChar c : added)
            files.add(QStringLiteral("/docs/") + c);
        QString got;
        for (const QString& path : files.files())
            got += path.right(1);
        QCOMPARE(got, newestFirst);
        // The same list in the settings, oldest first, the rest empty.
        for (int i = 0; i < WRecentFiles::maxEntries; ++i) {
            const QString expected = i < newestFirst.size()
                ? QStringLiteral("/docs/") + newestFirst.at(newestFirst.size() - 1 - i)
                : QString();
            QCOMPARE(stored(i), expected);
        }
        // The next run of the program finds it.
        auto again = settings();
        QCOMPARE(WRecentFiles(QStringLiteral("RecentFile"), again.get()).files(), files.files());
    }

    // A list left with a gap in the settings reads as the files there are
    // and is written back without it; the other mode's list is apart.
    void storedListWithAGap()
    {
        m_settings->setKey(QStringLiteral("/user"));
        m_settings->writeLocalValue(QStringLiteral("RecentFile0"), QString());
        m_settings->writeLocalValue(QStringLiteral("RecentFile1"), QStringLiteral("/docs/old"));
        WRecentFiles documents(QStringLiteral("RecentFile"), m_settings.get());
        WRecentFiles environments(QStringLiteral("RecentDesignerFile"), m_settings.get());
        QCOMPARE(documents.files(), QStringList{"/docs/old"});
        QVERIFY(environments.files().isEmpty());
        documents.add(QStringLiteral("/docs/new"));
        QCOMPARE(stored(0), QStringLiteral("/docs/old"));
        QCOMPARE(stored(1), QStringLiteral("/docs/new"));
        QCOMPARE(stored(2), QString());
        QVERIFY(environments.files().isEmpty());
    }

    // The menu: the files' names newest first, each loading its own path
    // (two of one name in different folders too); "No recent files" when
    // there is none; it follows the list as files are added.
    void theMenuLoadsTheFileChosen()
    {
        WRecentFiles files(QStringLiteral("RecentFile"), m_settings.get());
        WRecentFilesMenu menu(QStringLiteral("Recent documents"), &files);
        QCOMPARE(entries(menu), QStringList{"No recent files (off)"});
        const QString first = file(QStringLiteral("one/letter.qpdoc"));
        const QString second = file(QStringLiteral("two/letter.qpdoc"));
        const QString story = file(QStringLiteral("story.qpdoc"));
        files.add(first);
        files.add(story);
        files.add(second);
        QCOMPARE(entries(menu), (QStringList{"letter.qpdoc", "story.qpdoc", "letter.qpdoc"}));
        QSignalSpy loaded(&menu, &WRecentFilesMenu::loadFile);
        menu.actions().at(2)->trigger();
        menu.actions().at(0)->trigger();
        QTRY_COMPARE(loaded.size(), 2);
        QCOMPARE(loaded.at(0).at(0).toString(), first);
        QCOMPARE(loaded.at(1).at(0).toString(), second);
    }

    // The menu shown as the pointer opens it (no entry chosen yet), then
    // used with the keys: Right, like Down, steps onto the newest file, and
    // Return opens the file the keys chose.
    void theKeysOpenTheFileChosen_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("opened");
        const int right = Qt::Key_Right, down = Qt::Key_Down, ret = Qt::Key_Return;
        QTest::newRow("right, return") << QList<int>{right, ret} << "newest.qpdoc";
        QTest::newRow("down, return") << QList<int>{down, ret} << "newest.qpdoc";
        QTest::newRow("right, down, return") << QList<int>{right, down, ret} << "older.qpdoc";
        QTest::newRow("right twice, return") << QList<int>{right, right, ret} << "newest.qpdoc";
    }
    void theKeysOpenTheFileChosen()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, opened);
        WRecentFiles files(QStringLiteral("RecentFile"), m_settings.get());
        files.add(file(QStringLiteral("oldest.qpdoc")));
        files.add(file(QStringLiteral("older.qpdoc")));
        files.add(file(QStringLiteral("newest.qpdoc")));
        WRecentFilesMenu menu(QStringLiteral("Recent documents"), &files);
        QSignalSpy loaded(&menu, &WRecentFilesMenu::loadFile);
        menu.popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QCOMPARE(menu.activeAction(), nullptr);
        for (int key : keys)
            QTest::keyClick(&menu, Qt::Key(key));
        QTRY_COMPARE(loaded.size(), 1);
        QCOMPARE(QFileInfo(loaded.at(0).at(0).toString()).fileName(), opened);
    }

    // A file that has gone is reported when chosen, and leaves the menu and
    // the settings; nothing is loaded.
    void aFileThatHasGoneIsReportedAndRemoved()
    {
        WRecentFiles files(QStringLiteral("RecentFile"), m_settings.get());
        WRecentFilesMenu menu(QStringLiteral("Recent documents"), &files);
        const QString kept = file(QStringLiteral("kept.qpdoc"));
        const QString gone = file(QStringLiteral("gone.qpdoc"));
        files.add(kept);
        files.add(gone);
        QVERIFY(QFile::remove(gone));
        QSignalSpy loaded(&menu, &WRecentFilesMenu::loadFile);
        QString told;
        WModalAnswer<QMessageBox> answer([&told](QMessageBox& box) {
            told = box.text();
            box.accept();
        });
        menu.actions().at(0)->trigger();
        QTRY_VERIFY(answer.seen());
        QVERIFY2(told.contains(gone) && told.contains(QStringLiteral("was not found")), qPrintable(told));
        QTRY_COMPARE(entries(menu), QStringList{"kept.qpdoc"});
        QCOMPARE(files.files(), QStringList{kept});
        QCOMPARE(stored(0), kept);
        QCOMPARE(stored(1), QString());
        QCOMPARE(loaded.size(), 0);
    }
};

PARLANCE_TEST(tst_RecentFiles)
#include "tst_RecentFiles.moc"
