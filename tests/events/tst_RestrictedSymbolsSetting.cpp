/*
 * Checks how a saved file's request for restricted symbols and the user's own setting combine when
 * the file is loaded. A row writes the setting into the program's live settings, saves an
 * environment file with or without the request, reads it back into a wordlist store and compares
 * what that store shows. The settings are shared with the rest of the program, so the current
 * group is put back after each write and cleanup removes the value. Without an application object
 * that has settings, initTestCase skips the whole class.
 */
#include "WTestRegistry.h"

#include "WEnvironmentXmlSerializer.h"
#include "WLocalWordlistStore.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QDomElement>
#include <QTemporaryDir>
#include <QTest>

// A file that asks for restricted symbols shows them only to a user whose
// own settings allow them; without the setting the program's locale
// decides, as it does for a new document.
class tst_RestrictedSymbolsSetting : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Numbers the files in m_dir, so that no row reads or overwrites another row's file; the first
    // is restricted-1.env.
    int m_run = 0;

    // Writes the user's setting: "1", "0", or nothing at all ("").
    static void setUserValue(const QString& value)
    {
        WXmlSettings& settings = parlancore::pcl->settings();
        // setKey hands back the group that was current, which the last line restores because other
        // code shares this settings object.
        const QString previous = settings.setKey(QStringLiteral("/user"));
        if (value.isEmpty())
            settings.removeLocalKey(QStringLiteral("allowRestrictedSymbols"));
        else
            settings.writeLocalValue(QStringLiteral("allowRestrictedSymbols"), value);
        settings.setKey(previous);
    }

private slots:
    void initTestCase()
    {
        if (!parlancore::pcl || !parlancore::pcl->hasSettings())
            QSKIP("The user's settings belong to the application object.");
        QVERIFY(m_dir.isValid());
    }
    void cleanup()
    {
        if (parlancore::pcl && parlancore::pcl->hasSettings())
            setUserValue(QString());
    }

    void settingIsKeptAndRead()
    {
        WLocalWordlistStore::setUserAllowsRestrictedSymbols(true);
        QVERIFY(WLocalWordlistStore::userAllowsRestrictedSymbols());
        WLocalWordlistStore::setUserAllowsRestrictedSymbols(false);
        QVERIFY(!WLocalWordlistStore::userAllowsRestrictedSymbols());
        // Reading leaves the settings' current group as it was.
        WXmlSettings& settings = parlancore::pcl->settings();
        const QString before = settings.setKey(QStringLiteral("/somewhere/else"));
        WLocalWordlistStore::userAllowsRestrictedSymbols();
        QCOMPARE(settings.key(), QStringLiteral("/somewhere/else"));
        settings.setKey(before);
    }

    void fileAsksUserDecides_data()
    {
        QTest::addColumn<QString>("fileAsks");
        QTest::addColumn<QString>("userValue");
        QTest::addColumn<bool>("shown");
        const bool byLocale = parlancore::pcl && parlancore::pcl->currentLocale() == QLatin1String("Swedish");
        QTest::newRow("asked, allowed") << "y" << "1" << true;
        QTest::newRow("asked, not allowed") << "y" << "0" << false;
        // The empty value removes the key, which is not the same as "0": the result is then true
        // under the Swedish locale and false under any other.
        QTest::newRow("asked, no setting") << "y" << "" << byLocale;
        QTest::newRow("not asked, allowed") << "n" << "1" << false;
        // An empty request leaves out the restrictedSymbols element altogether; the Wordlists node
        // is still saved.
        QTest::newRow("no section, allowed") << "" << "1" << false;
    }
    void fileAsksUserDecides()
    {
        QFETCH(QString, fileAsks);
        QFETCH(QString, userValue);
        QFETCH(bool, shown);
        setUserValue(userValue);
        const QString path = m_dir.filePath(QStringLiteral("restricted-%1.env").arg(++m_run));
        {
            WEnvironmentXmlSerializer out;
            out.beginSave(QStringLiteral("Quillpage"), QString());
            QDomElement lists = out.createTopLevelNode(QStringLiteral("Wordlists"));
            if (!fileAsks.isEmpty()) {
                QDomElement restricted = out.document().createElement(QStringLiteral("restrictedSymbols"));
                restricted.setAttribute(QStringLiteral("show"), fileAsks);
                lists.appendChild(restricted);
            }
            QVERIFY(out.saveFile(path));
        }
        WEnvironmentXmlSerializer in;
        QString title;
        QString version;
        QVERIFY(in.beginLoad(path, title, version));
        // Whatever the store showed before, the file and the user decide.
        for (const bool before : {false, true}) {
            WLocalWordlistStore store;
            // Starting once from false and once from true catches a load that leaves the store
            // alone: with "n" and "1" the second pass must turn true into false.
            store.setShowingSexEdSymbols(before);
            QVERIFY(in.loadWordlistInfo(store));
            QCOMPARE(store.showingSexEdSymbols(), shown);
        }
        // Asked directly, with the user's answer passed in, the reader must agree with the store.
        QCOMPARE(in.loadRestrictedSymbols(WLocalWordlistStore::userAllowsRestrictedSymbols()), shown);
        in.endLoad();
    }
};

PARLANCE_TEST(tst_RestrictedSymbolsSetting)
#include "tst_RestrictedSymbolsSetting.moc"
