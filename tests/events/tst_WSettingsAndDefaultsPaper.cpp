/*
 * Checks how paper shapes map to sizes and back, which margins and paper apply while nothing is
 * stored, and when the setters write to the settings. Tests that need a store prepare a local
 * WSettingsFixture first, then call make() and read the result through the store's getters. Where
 * the stored form matters as well, fixture.local() reads the raw text under the keys that
 * paperKey() builds.
 */
#include "WSettingsAndDefaults.h"
#include "WTestRegistry.h"
#include "tst_WSettingsAndDefaultsFixture.h"

#include <QTest>

namespace {

QString paperKey(const char* name)
{
    return QStringLiteral("/defaults/paperPrint/") + QString::fromLatin1(name);
}

} // namespace

class tst_WSettingsAndDefaultsPaper : public QObject
{
    Q_OBJECT

private slots:
    void shapesAndSizes_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QSize>("size");
        // Sizes are width by height in tenths of a millimetre, rounded to whole millimetres: A4 is
        // 210 by 297 mm, so 2100 by 2970, and Letter's 215.9 by 279.4 mm becomes 2160 by 2790.
        QTest::newRow("A4") << 0 << QSize(2100, 2970);
        QTest::newRow("US Letter") << 1 << QSize(2160, 2790);
        QTest::newRow("US Legal") << 2 << QSize(2160, 3560);
        QTest::newRow("US Executive") << 3 << QSize(1840, 2670);
        QTest::newRow("no such shape") << 7 << QSize(-1, -1);
        QTest::newRow("other paper") << 99 << QSize(-1, -1);
    }
    void shapesAndSizes()
    {
        QFETCH(int, shape);
        QFETCH(QSize, size);
        const auto paper = WSettingsAndDefaults::PaperShape(shape);
        QCOMPARE(WSettingsAndDefaults::paperSizeFromShape(paper), size);
        // QSize(-1, -1) is not valid, so the two rows without a known size skip the way back;
        // shape 7 could not return from it, as settersWriteOnlyWhenAsked() shows.
        if (size.isValid())
            QCOMPARE(int(WSettingsAndDefaults::paperShapeFromSize(size)), shape);
    }

    // The height alone names the paper.
    void shapeFromHeight_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("shape");
        QTest::newRow("narrow A4 height") << QSize(2000, 2970) << 0;
        QTest::newRow("Letter height, A4 width") << QSize(2100, 2790) << 1;
        // A width of 0 does not matter, which lets a stored length without a width still name a
        // paper. Turned A4 in the next row has height 2100, which belongs to no known shape, and
        // so gives 99.
        QTest::newRow("Legal height") << QSize(0, 3560) << 2;
        QTest::newRow("landscape A4") << QSize(2970, 2100) << 99;
        QTest::newRow("nothing stored") << QSize(0, 0) << 99;
    }
    void shapeFromHeight()
    {
        QFETCH(QSize, size);
        QFETCH(int, shape);
        QCOMPARE(int(WSettingsAndDefaults::paperShapeFromSize(size)), shape);
    }

    void absentKeysFollowTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("bottom");
        QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates) << 254 << 356;
        QTest::newRow("British English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << 100 << 140;
        // English as a language does not bring the larger margins: Canada shares it with the US
        // row but gets 100 and 140.
        QTest::newRow("Canadian English") << QLocale(QLocale::English, QLocale::Canada) << 100 << 140;
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << 100 << 140;
    }
    void absentKeysFollowTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(int, side);
        QFETCH(int, bottom);
        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        fixture.services.systemLocale = locale;
        auto store = fixture.make();
        QCOMPARE(store->topMargin(), side);
        QCOMPARE(store->leftMargin(), side);
        QCOMPARE(store->rightMargin(), side);
        QCOMPARE(store->bottomMargin(), bottom);
        QCOMPARE(store->paperOrientation(), 0);
        // The locale chooses margins but no paper: with no size stored, even the US row reports
        // PaperOther.
        QCOMPARE(store->paperShape(), WSettingsAndDefaults::PaperOther);
    }

    void settersWriteOnlyWhenAsked()
    {
        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        auto store = fixture.make();
        store->setPaperOrientation(1, false);
        store->setPaperShape(WSettingsAndDefaults::PaperLegal, false);
        store->setTopMargin(300, false);
        store->setBottomMargin(301, false);
        store->setLeftMargin(302, false);
        store->setRightMargin(303, false);
        // A shape is stored as two keys, width and length, so seven keys cover the six setters. On
        // failure QVERIFY2 names the key that was written.
        for (const char* key : {"orientation", "width", "length", "top", "bottom", "left", "right"})
            QVERIFY2(fixture.local(paperKey(key)).isEmpty(), key);

        store->setPaperOrientation(1, true);
        store->setPaperShape(WSettingsAndDefaults::PaperLegal, true);
        store->setTopMargin(300, true);
        store->setBottomMargin(301, true);
        store->setLeftMargin(302, true);
        store->setRightMargin(303, true);
        QCOMPARE(store->paperOrientation(), 1);
        QCOMPARE(store->paperShape(), WSettingsAndDefaults::PaperLegal);
        QCOMPARE(fixture.local(paperKey("width")), QStringLiteral("2160"));
        QCOMPARE(fixture.local(paperKey("length")), QStringLiteral("3560"));
        QCOMPARE(store->topMargin(), 300);
        QCOMPARE(store->bottomMargin(), 301);
        QCOMPARE(store->leftMargin(), 302);
        QCOMPARE(store->rightMargin(), 303);

        // A shape without a size is stored as such.
        store->setPaperShape(WSettingsAndDefaults::PaperShape(7), true);
        QCOMPARE(fixture.local(paperKey("width")), QStringLiteral("-1"));
        QCOMPARE(fixture.local(paperKey("length")), QStringLiteral("-1"));
        QCOMPARE(store->paperShape(), WSettingsAndDefaults::PaperOther);
    }

    // An administrator's paper (global settings) applies until the user sets
    // one; text that is not a number reads as 0.
    void globalAndDamagedValues()
    {
        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        // Length alone is written: 2790 is enough to report Letter, with no width in the settings.
        QVERIFY(fixture.settings().writeGlobalValue(paperKey("length"), QStringLiteral("2790")));
        QVERIFY(fixture.settings().writeGlobalValue(paperKey("top"), QStringLiteral("120")));
        auto store = fixture.make();
        QCOMPARE(store->paperShape(), WSettingsAndDefaults::PaperLetter);
        QCOMPARE(store->topMargin(), 120);
        store->setTopMargin(130, true);
        QCOMPARE(store->topMargin(), 130);

        // Text that cannot be read still counts as stored, so the result is 0 and not the margin
        // that the locale would give.
        fixture.settings().writeLocalValue(paperKey("left"), QStringLiteral("wide"));
        QCOMPARE(store->leftMargin(), 0);
    }
};

PARLANCE_TEST(tst_WSettingsAndDefaultsPaper)
#include "tst_WSettingsAndDefaultsPaper.moc"
