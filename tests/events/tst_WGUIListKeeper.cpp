/*
 * Checks which word list contexts the list keeper treats as global, that it has no word list store
 * while there is no current environment, and that the application object installs such a keeper.
 * Only the last test is skipped without a GUI application; the others build a keeper without a
 * parent on the stack.
 */
#include "PellixGuiApp.h"
#include "WGUIListKeeper.h"
#include "WTestRegistry.h"
#include "WWordlistInfo.h"

#include <QTest>

class tst_WGUIListKeeper : public QObject
{
    Q_OBJECT

private slots:
    void lexicalAndUserContextsAreGlobal_data()
    {
        QTest::addColumn<int>("context");
        QTest::addColumn<bool>("global");
        // The enum travels as an int, which Qt Test can store without registering a type, and is
        // cast back in the test.
        QTest::newRow("Lexical") << int(WWordlistInfo::Lexical) << true;
        QTest::newRow("Topic") << int(WWordlistInfo::Topic) << false;
        QTest::newRow("User") << int(WWordlistInfo::User) << true;
        QTest::newRow("ThirdParty") << int(WWordlistInfo::ThirdParty) << false;
        QTest::newRow("Evanescent") << int(WWordlistInfo::Evanescent) << false;
        QTest::newRow("Temp") << int(WWordlistInfo::Temp) << false;
        QTest::newRow("Other") << int(WWordlistInfo::Other) << false;
    }

    void lexicalAndUserContextsAreGlobal()
    {
        QFETCH(int, context);
        QFETCH(bool, global);
        WGUIListKeeper keeper(nullptr);
        QCOMPARE(keeper.isGlobalContext(WWordlistInfo::Context(context)), global);
    }

    void noStoreWithoutCurrentEnvironment()
    {
        WGUIListKeeper keeper(nullptr);
        QVERIFY(!keeper.currentWordlistStore());
    }

    void guiApplicationInstallsIt()
    {
        if (!PellixGuiApp::exists())
            QSKIP("This runner makes no GUI application object.");
        PellixGuiApp& app = PellixGuiApp::app();
        app.createListKeeper();
        auto* keeper = qobject_cast<WGUIListKeeper*>(app.listKeeper());
        QVERIFY(keeper);
        // QCOMPARE wants the same type on both sides, hence the cast. With the application as its
        // parent, the keeper is deleted along with it.
        QCOMPARE(keeper->parent(), static_cast<QObject*>(&app));
        QVERIFY(keeper->isGlobalContext(WWordlistInfo::User));
    }
};

PARLANCE_TEST(tst_WGUIListKeeper)
#include "tst_WGUIListKeeper.moc"
