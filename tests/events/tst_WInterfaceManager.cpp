#include "PellixGuiApp.h"
#include "WTestRegistry.h"

#include "WInterfaceManager.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The interface files of each application mode and the user's own ones.
class tst_WInterfaceManager : public QObject
{
    Q_OBJECT

    WInterfaceManager* m_manager = nullptr;
    QString m_keptFolder;

private slots:
    void initTestCase()
    {
        if (!PellixGuiApp::exists())
            QSKIP("The interface manager belongs to the GUI application object.");
        m_manager = WInterfaceManager::mgr();
        QVERIFY(m_manager);
        m_keptFolder = m_manager->userInterfaceDir();
    }

    void cleanupTestCase()
    {
        if (m_manager)
            m_manager->setUserInterfaceDir(m_keptFolder);
    }

    void userFilesByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("file");
        QTest::newRow("none") << int(WInterfaceManager::NoInterface) << QString();
        QTest::newRow("document") << int(WInterfaceManager::UserDocumentInterface) << QStringLiteral("docicfg.wi");
        QTest::newRow("environment") << int(WInterfaceManager::UserEnvironmentInterface)
                                     << QStringLiteral("envicfg.wi");
        QTest::newRow("unknown") << 3 << QString();
    }

    // Saving writes an "interface" document the user's file of the type;
    // loading reads it back; deleting removes it. A type without a file
    // saves and loads nothing.
    void userFilesByType()
    {
        QFETCH(int, type);
        QFETCH(QString, file);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        m_manager->setUserInterfaceDir(folder.path() + QLatin1Char('/'));
        const QString path = m_manager->localUserInterfaceFile(type);
        QCOMPARE(path.isEmpty(), file.isEmpty());
        if (file.isEmpty()) {
            QVERIFY(!m_manager->saveLocalUserInterface(type));
            QVERIFY(!m_manager->loadLocalUserInterface(type));
            m_manager->deleteUserInterface(type);
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 0);
            return;
        }
        QCOMPARE(path, folder.filePath(file));
        QVERIFY(!m_manager->loadLocalUserInterface(type));
        QVERIFY(m_manager->saveLocalUserInterface(type));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QDomDocument document;
        QVERIFY(bool(document.setContent(&saved)));
        QCOMPARE(document.documentElement().tagName(), QStringLiteral("interface"));
        QVERIFY(!document.documentElement().firstChildElement(QStringLiteral("toolBars")).isNull());
        saved.close();
        QVERIFY(m_manager->loadLocalUserInterface(type));
        m_manager->deleteUserInterface(type);
        QVERIFY(!QFile::exists(path));
    }

    // A file that cannot be read or parsed leaves the mode's interface as
    // it was.
    void unreadableInterfaceKeepsTheOldOne()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString good = folder.filePath(QStringLiteral("good.wi"));
        const QString bad = folder.filePath(QStringLiteral("bad.wi"));
        for (const auto& [path, text] : {std::pair{good, QByteArray("<interface><toolBars/></interface>")},
                                         std::pair{bad, QByteArray("<interface><toolBars>")}}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        QVERIFY(m_manager->setInterface(1, good));
        QVERIFY(!m_manager->setInterface(1, bad));
        QVERIFY(!m_manager->setInterface(1, folder.filePath(QStringLiteral("missing.wi"))));
        QCOMPARE(m_manager->interfaceOf(1).documentElement().tagName(), QStringLiteral("interface"));
        QVERIFY(!m_manager->loadInterfaceTemplate(bad));
        QVERIFY(m_manager->loadInterfaceTemplate(good));
    }

    void modeTypeTakesOnlyItsValues()
    {
        m_manager->setModeType(WInterfaceManager::UserEnvironmentInterface);
        QCOMPARE(m_manager->modeType(), WInterfaceManager::UserEnvironmentInterface);
        m_manager->setModeType(3);
        QCOMPARE(m_manager->modeType(), WInterfaceManager::UserEnvironmentInterface);
        m_manager->setModeType(WInterfaceManager::NoInterface);
        QCOMPARE(m_manager->modeType(), WInterfaceManager::NoInterface);
    }

    // The link tool toggles and always says when it ends.
    void linkToolToggles()
    {
        QSignalSpy inUse(m_manager, &WInterfaceManager::linkToolInUse);
        m_manager->beginLinkTool();
        if (m_manager->linkToolActive()) {
            QCOMPARE(inUse.count(), 1);
            QCOMPARE(inUse.at(0).at(0).toBool(), true);
            m_manager->beginLinkTool();
        }
        QVERIFY(!m_manager->linkToolActive());
        QCOMPARE(inUse.last().at(0).toBool(), false);
    }
};

PARLANCE_TEST(tst_WInterfaceManager)
#include "tst_WInterfaceManager.moc"
