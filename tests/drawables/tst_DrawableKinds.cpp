/*
 * Checks that drawables survive saving, loading and copying, by comparing XML text instead of
 * single properties. Each row names a class; the factory builds it, dress() changes some of its
 * state, and the text saved then is the reference for both the loaded drawable and the copy.
 * Identifiers are blanked out of the compared texts and checked separately, since they are
 * expected to differ.
 */
#include "WTestRegistry.h"
#include "WTestDrawables.h"

#include "WDesktop.h"
#include "WDrawableFactory.h"
#include "WDrawableGraphic.h"
#include "WGraphic.h"
#include "WRectangle.h"
#include "WSymbol.h"
#include "WUserGraphic.h"
#include "WVertGridLine.h"
#include "WXmlSerializer.h"

#include <QDomElement>
#include <QRegularExpression>
#include <QTest>

namespace {
// The saved text with identifiers taken out: a loaded copy of a drawable
// whose original still lives gets fresh ones.
QString savedWithoutIds(const WDrawable& d)
{
    WXmlSerializer s;
    d.serialize(s);
    QString text = s.toString();
    // Matches braced, lower-case UUIDs, the form QUuid::toString() gives; an identifier written
    // otherwise would stay in the text and make the comparison fail.
    static const QRegularExpression ids(QStringLiteral("<id>\\{[0-9a-f-]+\\}</id>"));
    text.replace(ids, QStringLiteral("<id/>"));
    return text;
}

// Gives a drawable of each kind something of its own to save.
void dress(WDrawable* d)
{
    d->setGeometry(10, 20, 120, 80);
    // The first cast that succeeds decides, so the order of the branches matters. A kind that
    // matches none has just its geometry set.
    if (auto* g = qobject_cast<WDrawableGraphic*>(d)) {
        if (auto* r = qobject_cast<WRectangle*>(g)) {
            r->setPoints(QRect(15, 25, 100, 60));
            r->setCornerRadius(6);
        } else {
            g->setPoints({QPoint(15, 25), QPoint(90, 40), QPoint(40, 90)});
        }
        g->setLineColor(QColor(10, 100, 200));
        g->setLineThickness(3);
    } else if (auto* s = qobject_cast<WSymbol*>(d)) {
        s->setQualifier(WSymbol::Main, QStringLiteral("main.svg"));
        s->setQualifier(WSymbol::TopRight, QStringLiteral("plural.svg"));
    } else if (auto* p = qobject_cast<WGraphic*>(d)) {
        p->setFilename(QStringLiteral("picture.svg"));
        p->setBackgroundColor(Qt::yellow);
        if (auto* u = qobject_cast<WUserGraphic*>(p))
            u->setSymbolGraphic(true);
    } else if (auto* desk = qobject_cast<WDesktop*>(d)) {
        desk->setPaperSize(QSize(2100, 2970));
        desk->setLanguage(QStringLiteral("Danish"));
        desk->setShowTense(false);
    } else if (auto* line = qobject_cast<WVertGridLine*>(d)) {
        line->setLineHeight(80);
        line->setLineWidth(4);
    }
}
} // namespace

// Every drawable kind of the framework that can be stored saves to its XML
// form and loads back equal; a copy gets new identifiers.
class tst_DrawableKinds : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("className");
        // The row's text is both the factory key and the expected meta-object class name, so a new
        // kind is covered by adding its name here.
        for (const char* name : {"WSolidColor", "WPage", "WDesktop", "WDrawableStack", "WGraphic", "WSymbol",
                                 "WDrawableGraphic", "WRectangle", "WEllipse", "WLine", "WDragPoint", "WDragBar", "WTable",
                                 "WUserGraphic", "WVertGridLine"})
            QTest::newRow(name) << QString(name);
    }
    void roundTrip()
    {
        QFETCH(QString, className);
        WDrawable holder;
        QPointer<WDrawable> original = WDrawableFactory::instance().constructDrawable(className, &holder);
        QVERIFY2(original, "not registered");
        QCOMPARE(QString(original->metaObject()->className()), className);
        dress(original);
        // Taken after dress(), so the values set there take part in both comparisons below.
        const QString saved = savedWithoutIds(*original);

        QList<QPointer<WDrawable>> loaded;
        // The text loaded here still contains the identifiers, and the original holding them is
        // alive, so the loaded drawable must come out with another one.
        QVERIFY(WXmlSerializer::deserializeDrawables(
            [&] { WXmlSerializer s; original->serialize(s); return s.toString(); }(), loaded, &holder));
        // Checked before first() is called, which must not be used on an empty list.
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(QString(loaded.first()->metaObject()->className()), className);
        QCOMPARE(savedWithoutIds(*loaded.first()), saved);
        QVERIFY(loaded.first()->guid() != original->guid());

        WDrawable target;
        // Passing the original's own left and top keeps the position equal, so it cannot make the
        // texts differ.
        original->copyTo(&target, original->left(), original->top()); // in place
        QCOMPARE(target.childDrawables().size(), 1);
        WDrawable* copy = target.childDrawables().first();
        QVERIFY(copy->guid() != original->guid());
        QCOMPARE(savedWithoutIds(*copy), saved);
    }
};

PARLANCE_TEST(tst_DrawableKinds)
#include "tst_DrawableKinds.moc"
