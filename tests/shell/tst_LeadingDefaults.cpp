#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WDrawable.h"
#include "WSubdocument.h"
#include "WXmlSettings.h"

#include <QRegularExpression>
#include <QTest>

// A text region takes its five paragraph spacing levels from the user's
// defaults when it is made. On the first run the defaults have none: the
// region writes the built-in levels (10 to 50) there, saying so in the
// log, and later regions read them without writing again.
class tst_LeadingDefaults : public QObject
{
    Q_OBJECT

    static QString key(int level) { return QStringLiteral("IPleading%1").arg(level); }
    static QString stored(int level)
    {
        QString value;
        PellixGuiApp::app().readDrawableDefault(QStringLiteral("WSubdocument"), key(level), value);
        return value;
    }

private slots:
    void initTestCase()
    {
        if (!PellixGuiApp::exists() || !PellixGuiApp::app().hasSettings())
            QSKIP("Needs the GUI application object and its settings.");
    }

    // Runs first in a process of its own (as ctest runs each class): no
    // region has read the defaults yet.
    void theFirstRunWritesTheBuiltInLevels()
    {
        WXmlSettings& settings = PellixGuiApp::app().settings();
        settings.setKey(QStringLiteral("/defaults/drawable/WSubdocument"));
        for (int level = 0; level < 5; ++level)
            settings.removeLocalKey(key(level));
        // The note that the built-in levels were written is the program's
        // log's, not the debug output (the terminal the program runs in).
        QTest::failOnWarning(QRegularExpression(QStringLiteral("hard defaults")));
        WSubdocument region(nullptr, nullptr, true);
        for (int level = 0; level < 5; ++level) {
            QCOMPARE(stored(level), QString::number(10 * (level + 1)));
            QCOMPARE(region.calculateIPLeading(level), 10 * (level + 1));
        }
    }

    void laterRegionsTakeTheUsersLevels()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("hard defaults")));
        QVERIFY(PellixGuiApp::app().writeDrawableDefault(QStringLiteral("WSubdocument"), key(2), QStringLiteral("77")));
        WSubdocument region(nullptr, nullptr, true);
        QCOMPARE(region.calculateIPLeading(2), 77);
        QCOMPARE(region.calculateIPLeading(4), 50);
        QVERIFY(PellixGuiApp::app().writeDrawableDefault(QStringLiteral("WSubdocument"), key(2), QStringLiteral("30")));
    }

    // "Save defaults" reaches a region through its drawable, as the
    // configuration dialog holds it: the region's own levels must be
    // written, not the bare drawable's nothing.
    void savingDefaultsThroughTheDrawableWritesTheLevels()
    {
        WSubdocument region(nullptr, nullptr, true);
        QVERIFY(PellixGuiApp::app().writeDrawableDefault(QStringLiteral("WSubdocument"), key(3), QStringLiteral("99")));
        const WDrawable& drawable = region;
        QVERIFY(drawable.writeDefaults());
        QCOMPARE(stored(3), QStringLiteral("40"));
    }
};

PARLANCE_TEST(tst_LeadingDefaults)
#include "tst_LeadingDefaults.moc"
