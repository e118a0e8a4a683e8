#include "WTestRegistry.h"

#include "WDirectoryProvider.h"
#include "WDesignerBrowser.h"
#include "WHoardlineManager.h"
#include "WResourceBrowserListView.h"
#include "WHoardlineUserEventManager.h"
#include "WLegacyFixture.h"
#include "WXmlSettings.h"
#include "WResourceCache.h"
#include "WServiceRegistry.h"
#include "parlancore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace WLegacyFixture;

// The picture viewer, the vector editor and the file manager are the
// programs the user set (or the desktop's opener), started with the file
// (or its folder) as their one argument and never through a shell: a file
// name full of shell syntax reaches the program as one argument, whole, and
// runs nothing of itself. Developers reach them from the designer's list.
class tst_ExternalViewers : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The program's picture cache, which turns picture names into files.
    std::unique_ptr<WResourceCache> m_cache;

    // The user's own picture folder (in this run's temporary home).
    static QString pictureFolder()
    {
        QString folder = QDir::fromNativeSeparators(parlancore::pcl->directoryProvider()->path(WDir::LegacyPellixMyPics1));
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        return folder;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_cache = std::make_unique<WResourceCache>();
        WServiceRegistry::provide<WResourceCache>(m_cache.get());
    }

    void cleanupTestCase()
    {
        WServiceRegistry::withdraw<WResourceCache>(m_cache.get());
        for (const char* key : {"pictureViewer", "vectorEditor", "fileManager"})
            parlancore::pcl->settings().removeLocalKey(QStringLiteral("/defaults/system/") + QLatin1String(key));
    }

    void viewersGetTheFileAsTheirOnlyArgument_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("folderOnly");
        // Empty: asked of the controller; else the entry of the designer's
        // developer menu on the picture.
        QTest::addColumn<QString>("menuEntry");
        QTest::newRow("picture viewer") << QStringLiteral("pictureViewer") << false << QString();
        QTest::newRow("vector editor") << QStringLiteral("vectorEditor") << false << QString();
        QTest::newRow("file manager") << QStringLiteral("fileManager") << true << QString();
        QTest::newRow("picture viewer, designer's menu")
            << QStringLiteral("pictureViewer") << false << QStringLiteral("Send to Windows graphic previewer");
        QTest::newRow("vector editor, designer's menu")
            << QStringLiteral("vectorEditor") << false << QStringLiteral("Send to Adobe Illustrator");
        QTest::newRow("file manager, designer's menu")
            << QStringLiteral("fileManager") << true << QStringLiteral("Open folder containing selected graphic");
    }

    void viewersGetTheFileAsTheirOnlyArgument()
    {
        QFETCH(QString, key);
        QFETCH(bool, folderOnly);
        QFETCH(QString, menuEntry);
        // A stand-in program that writes down how many arguments it got
        // and each of them, one a line.
        const QString record = m_dir.filePath(key + QStringLiteral(".record"));
        const QString program = m_dir.filePath(key + QStringLiteral(".sh"));
        QVERIFY(writeAll(program, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + record.toUtf8() + "'\n"));
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(parlancore::pcl->settings().writeLocalValue(QStringLiteral("/defaults/system/") + key, program));

        // Had a shell read the name, it would make this file in the
        // program's working folder.
        const QString marker = QStringLiteral("ran-") + key;
        const QString name = QStringLiteral("odd name; touch %1 $(touch %1) `touch %1` 'q\" & x.svg").arg(marker);
        QVERIFY(QDir().mkpath(pictureFolder()));
        const QString file = pictureFolder() + name;
        QVERIFY(writeAll(file, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
                               "<rect width=\"4\" height=\"4\" fill=\"#000\"/></svg>"));

        WHoardlineUserEventManager* controller = WHoardlineManager::mgr()->controller();
        const QString path = QStringLiteral("$(MyPics1)/") + name;
        if (!menuEntry.isEmpty()) {
            // The picture listed in the designer, current, and the entry of
            // the list's menu chosen, as a developer does.
            WHoardlineManager::mgr()->setDeveloperMode(true);
            WDesignerBrowser designer;
            QStandardItemModel folders;
            auto* mine = new QStandardItem(QStringLiteral("mine"));
            mine->setData(QStringList{path}, Qt::UserRole + 1);
            folders.appendRow(mine);
            designer.setFolderModel(&folders);
            emit designer.folderView()->clicked(mine->index());
            WResourceBrowserListView* list = designer.listView();
            QCOMPARE(list->model()->rowCount(), 1);
            list->setCurrentIndex(list->model()->index(0, 0));
            std::unique_ptr<QMenu> menu(list->buildContextMenu());
            WHoardlineManager::mgr()->setDeveloperMode(false);
            QVERIFY(menu);
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions())
                if (action->text() == menuEntry)
                    chosen = action;
            QVERIFY(chosen);
            chosen->trigger();
        } else if (key == QLatin1String("pictureViewer"))
            controller->showInPictureViewer(path);
        else if (key == QLatin1String("vectorEditor"))
            controller->openInVectorEditor(path);
        else
            controller->showInFolder(path);

        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(record).size() > 0, 30000);
        const QString expected = folderOnly ? QFileInfo(file).absolutePath() : file;
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(readAll(record)), QStringLiteral("1\n") + expected + '\n', 30000);
        QVERIFY(!QFile::exists(QDir::current().filePath(marker)));
        QFile::remove(file);
    }
};

PARLANCE_TEST(tst_ExternalViewers)
#include "tst_ExternalViewers.moc"
