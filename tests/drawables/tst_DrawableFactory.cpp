#include "WDrawable.h"
#include "WDrawableFactory.h"
#include "WTestRegistry.h"

#include <QTest>

namespace {

class WProbeDrawable : public WDrawable
{
public:
    explicit WProbeDrawable(QObject* parent) : WDrawable(parent) {}
    void reparent(QObject* parent) override
    {
        ++reparentCalls;
        lastReparent = parent;
        WDrawable::reparent(parent);
    }
    int reparentCalls = 0;
    QObject* lastReparent = nullptr;
};

class WOtherProbe : public WDrawable
{
public:
    explicit WOtherProbe(QObject* parent) : WDrawable(parent) {}
};

WDrawable* createProbe(QObject* parent) { return new WProbeDrawable(parent); }
WDrawable* createOther(QObject* parent) { return new WOtherProbe(parent); }
// A creation function that ignores the parent: the factory still puts the
// drawable under it.
WDrawable* createOrphan(QObject*) { return new WProbeDrawable(nullptr); }
WDrawable* createNothing(QObject*) { return nullptr; }

// Registered while the library and this program are loaded, as real
// drawable classes do.
const bool registeredAtLoad = WDrawableFactory::instance().registerDrawable(
    WDrawableFactory::userCommandKey(QStringLiteral("WProbeLoadCommand")), createProbe);

} // namespace

// Creation of drawables and user commands by their stored class name.
class tst_DrawableFactory : public QObject
{
    Q_OBJECT
private slots:
    void registrationAtLoadTime()
    {
        QVERIFY(registeredAtLoad);
        QObject parent;
        QPointer<WDrawable> d =
            WDrawableFactory::instance().constructDrawable("nsUserCommand::WProbeLoadCommand", &parent);
        QVERIFY(d);
        QCOMPARE(d->parent(), &parent);
        // The plain class name is not the key of a user command.
        QVERIFY(!WDrawableFactory::instance().constructDrawable("WProbeLoadCommand", &parent));
    }

    void constructsWithParentAndReparents()
    {
        WDrawableFactory& factory = WDrawableFactory::instance();
        QVERIFY(factory.registerDrawable("WProbeDrawable", createProbe));
        QObject parent;
        QPointer<WDrawable> d = factory.constructDrawable("WProbeDrawable", &parent);
        QVERIFY(d);
        auto* probe = dynamic_cast<WProbeDrawable*>(d.data());
        QVERIFY(probe);
        QCOMPARE(probe->reparentCalls, 1);
        QCOMPARE(probe->lastReparent, &parent);
        QVERIFY(parent.children().contains(d.data()));
    }

    void creationFunctionWithoutParent()
    {
        QVERIFY(WDrawableFactory::instance().registerDrawable("WOrphan", createOrphan));
        QObject parent;
        QPointer<WDrawable> d = WDrawableFactory::instance().constructDrawable("WOrphan", &parent);
        QVERIFY(d);
        QCOMPARE(d->parent(), &parent);
    }

    void unknownOrFailingGivesNull_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("unknown") << "WNoSuchDrawable";
        QTest::newRow("empty") << "";
        QTest::newRow("case differs") << "wprobedrawable";
        QTest::newRow("creation gives nothing") << "WNothing";
    }
    void unknownOrFailingGivesNull()
    {
        QFETCH(QString, name);
        WDrawableFactory::instance().registerDrawable("WNothing", createNothing);
        WDrawableFactory::instance().registerDrawable("WProbeDrawable", createProbe);
        QObject parent;
        QVERIFY(WDrawableFactory::instance().constructDrawable(name, &parent).isNull());
        QVERIFY(parent.children().isEmpty());
    }

    void laterRegistrationReplaces()
    {
        WDrawableFactory& factory = WDrawableFactory::instance();
        factory.registerDrawable("WReplaced", createProbe);
        factory.registerDrawable("WReplaced", createOther);
        QCOMPARE(factory.registeredNames().count("WReplaced"), 1);
        QObject parent;
        QPointer<WDrawable> d = factory.constructDrawable("WReplaced", &parent);
        QVERIFY(dynamic_cast<WOtherProbe*>(d.data()));
    }

    void guardedPointerFollowsDeletion()
    {
        WDrawableFactory::instance().registerDrawable("WProbeDrawable", createProbe);
        QPointer<WDrawable> d;
        {
            QObject parent;
            d = WDrawableFactory::instance().constructDrawable("WProbeDrawable", &parent);
            QVERIFY(d);
        }
        QVERIFY(d.isNull());
    }

    // A drawable kept a while before its deletion gives its identifiers up
    // (its children's too): one made meanwhile takes such an identifier
    // (a picture put back by an undo) and keeps it when the old one goes.
    void aWithdrawnIdentifierNamesTheDrawableMadeWithIt()
    {
        WDrawableFactory& factory = WDrawableFactory::instance();
        auto* old = new WProbeDrawable(nullptr);
        auto* child = new WProbeDrawable(old);
        const QUuid id = old->guid();
        const QUuid childId = child->guid();
        QCOMPARE(factory.getDrawableByGUID(childId).data(), child);
        old->withdrawIdentifiers();
        QVERIFY(!factory.getDrawableByGUID(id));
        QVERIFY(!factory.getDrawableByGUID(childId));
        auto* fresh = new WProbeDrawable(nullptr);
        auto* freshChild = new WProbeDrawable(fresh);
        // As a drawable read back takes the identifier it was saved with.
        QVERIFY(factory.reassignGUID(fresh, fresh->guid(), id));
        QVERIFY(factory.reassignGUID(freshChild, freshChild->guid(), childId));
        delete old;
        QCOMPARE(factory.getDrawableByGUID(id).data(), fresh);
        QCOMPARE(factory.getDrawableByGUID(childId).data(), freshChild);
        delete fresh;
        QVERIFY(!factory.getDrawableByGUID(id));
        QVERIFY(!factory.getDrawableByGUID(childId));
    }

    // A holder of drawables waiting for their deletion gives its
    // identifiers up once, whatever it holds then or is given afterwards:
    // nothing below it is found, each may be taken by a drawable made
    // meanwhile, and each that was not is forgotten when it is deleted.
    void aDrawableUnderAWithdrawnHolderIsNotFound_data()
    {
        QTest::addColumn<bool>("givenAfter");
        QTest::addColumn<bool>("takenOver");
        QTest::newRow("held at the withdrawal") << false << false;
        QTest::newRow("given to the holder afterwards") << true << false;
        QTest::newRow("its identifier taken by one made meanwhile") << false << true;
        QTest::newRow("given afterwards, its identifier taken") << true << true;
    }
    void aDrawableUnderAWithdrawnHolderIsNotFound()
    {
        QFETCH(bool, givenAfter);
        QFETCH(bool, takenOver);
        WDrawableFactory& factory = WDrawableFactory::instance();
        auto* holder = new WProbeDrawable(nullptr);
        auto* elsewhere = new WProbeDrawable(nullptr);
        auto* word = new WProbeDrawable(givenAfter ? elsewhere : holder);
        auto* run = new WProbeDrawable(word);
        const QUuid wordId = word->guid();
        const QUuid runId = run->guid();
        holder->withdrawIdentifiers();
        if (givenAfter) {
            QCOMPARE(factory.getDrawableByGUID(runId).data(), run);
            word->reparent(holder);
        }
        QVERIFY(run->identifiersWithdrawn() && !elsewhere->identifiersWithdrawn());
        QVERIFY(!factory.getDrawableByGUID(holder->guid()));
        QVERIFY(!factory.getDrawableByGUID(wordId));
        QVERIFY(!factory.getDrawableByGUID(runId));
        // Not given up by the one outside the holder.
        QCOMPARE(factory.getDrawableByGUID(elsewhere->guid()).data(), elsewhere);
        auto* fresh = new WProbeDrawable(elsewhere);
        // Only an identifier given up goes to another drawable.
        QVERIFY(!factory.reassignGUID(fresh, fresh->guid(), elsewhere->guid()));
        if (takenOver) {
            QVERIFY(factory.reassignGUID(fresh, fresh->guid(), runId));
            QCOMPARE(factory.getDrawableByGUID(runId).data(), fresh);
        }
        delete holder;
        QCOMPARE(factory.getDrawableByGUID(runId).data(), takenOver ? fresh : nullptr);
        QVERIFY(!factory.getDrawableByGUID(wordId));
        delete elsewhere;
        QVERIFY(!factory.getDrawableByGUID(runId));
    }

    void userCommandKeys()
    {
        QCOMPARE(WDrawableFactory::userCommandKey("WSendTextBoldCommand"),
                 QString("nsUserCommand::WSendTextBoldCommand"));
        QCOMPARE(WDrawableFactory::userCommandKey("WIndentParagraph"), QString("nsUserCommand::WIndentParagraph"));
    }
};

PARLANCE_TEST(tst_DrawableFactory)
#include "tst_DrawableFactory.moc"
