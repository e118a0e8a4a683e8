#include "WTestRegistry.h"
#include "WDocumentFixture.h"

#include "WDrawableServices.h"
#include "WGraphic.h"
#include "WGridCell.h"
#include "WServiceRegistry.h"
#include "WUserGraphic.h"
#include "WXmlSerializer.h"

#include <QTest>

namespace {
class WModeServices : public WDrawableServices
{
public:
    bool design = false;
    WModeServices() { WServiceRegistry::provide<WDrawableServices>(this); }
    ~WModeServices() override { WServiceRegistry::withdraw<WDrawableServices>(this); }
    bool designMode() const override { return design; }
};

QString clipOf(WDrawable* d)
{
    QString clip;
    WXmlSerializer::serializeDrawables(clip, {d});
    return clip;
}
} // namespace

// A grid cell's picture: what may be dropped on it and when, how the
// picture is fitted, saved and replaced.
class tst_WGridCell : public QObject
{
    Q_OBJECT
private slots:
    void dropsAccepted_data()
    {
        QTest::addColumn<bool>("design");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("user picture, design mode") << true << "WUserGraphic" << true;
        QTest::newRow("user picture, use mode") << false << "WUserGraphic" << false;
        QTest::newRow("plain picture, design mode") << true << "WGraphic" << false;
        QTest::newRow("paragraph, design mode") << true << "WParagraph" << false;
    }
    void dropsAccepted()
    {
        QFETCH(bool, design);
        QFETCH(QString, type);
        WModeServices services;
        services.design = design;
        WGridCell cell;
        QTEST(cell.willAcceptDrop(type, QString()), "accepted");
    }

    void droppedPictureFillsTheCellKeepingItsAspect()
    {
        WDrawingScope scope;
        WModeServices services;
        services.design = true;
        WGridCell cell;
        cell.setGeometry(0, 0, 200, 100);
        WUserGraphic source;
        source.setFilename("w50x50 apple");
        cell.acceptDrop(clipOf(&source), QRect());
        QVERIFY(cell.cellGraphic());
        QCOMPARE(cell.cellGraphic()->filename(), QString("w50x50 apple"));
        QCOMPARE(cell.cellGraphic()->geometry(), QRect(50, 0, 100, 100));
        // A second drop replaces the first picture.
        WUserGraphic other;
        other.setFilename("w100x50 pear");
        cell.acceptDrop(clipOf(&other), QRect());
        QCOMPARE(cell.childDrawables().size(), 1);
        QCOMPARE(cell.cellGraphic()->geometry(), QRect(0, 0, 200, 100));
    }

    void nothingIsTakenInUseMode()
    {
        WModeServices services;
        WGridCell cell;
        cell.setGeometry(0, 0, 100, 100);
        WUserGraphic source;
        source.setFilename("w50x50 apple");
        cell.acceptDrop(clipOf(&source), QRect());
        QVERIFY(!cell.cellGraphic());
        QVERIFY(cell.childDrawables().isEmpty());
    }

    void otherClassesInTheDropAreNotMade()
    {
        WModeServices services;
        services.design = true;
        WGridCell cell;
        WGraphic plain;
        WUserGraphic user;
        user.setFilename("w10x10 u");
        QString clip;
        WXmlSerializer::serializeDrawables(clip, {&plain, &user});
        cell.acceptDrop(clip, QRect());
        QCOMPARE(cell.childDrawables().size(), 1);
        QVERIFY(cell.cellGraphic());
    }

    void pictureIsSavedWithTheCell()
    {
        WGridCell cell;
        cell.setGeometry(0, 0, 80, 40);
        auto* g = new WUserGraphic;
        g->setFilename("w20x20 saved");
        g->setSymbolGraphic(true);
        cell.setCellGraphic(g);
        WXmlSerializer out;
        cell.serialize(out);
        WXmlSerializer in(out.toString());
        in.setCurrentNode(in.firstChildDrawableNode());
        WGridCell back;
        QVERIFY(back.deserialize(in));
        QVERIFY(back.cellGraphic());
        QCOMPARE(back.cellGraphic()->filename(), QString("w20x20 saved"));
        QVERIFY(back.cellGraphic()->isSymbolGraphic());
    }
};

PARLANCE_TEST(tst_WGridCell)
#include "tst_WGridCell.moc"
