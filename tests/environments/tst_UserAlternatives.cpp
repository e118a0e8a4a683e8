/*
 * Checks that an environment remembers which reading of a text was chosen and finds it again as an
 * index into another list. A stored choice is matched by text and concept, and -1 means that
 * nothing matched. A pending choice is a separate memory for a single use: the first successful
 * take also clears it.
 */
#include "WTestRegistry.h"
#include "WEnvironmentTestSupport.h"

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WEnvironment.h"

#include <QTest>

namespace {
// A list of one-word readings of one text, each with its own concept; the
// first is preferred.
WCmlAltList* readings(const QString& text, const QStringList& concepts)
{
    auto* list = new WCmlAltList;
    for (int i = 0; i < concepts.size(); ++i) {
        auto* alt = new WCmlCAlt;
        // The weight rises with the position: for money and river the weights are 0 and 1, and
        // only money is preferred.
        alt->setWeight(i);
        alt->setPreferred(i == 0);
        auto* cmap = new WCmlCMap;
        cmap->setText(text);
        WCmlCC cc;
        cc.setConceptCode(concepts.at(i));
        // Only the case is changed, so punctuation stays in the base word: "bank!" is kept as
        // "bank!".
        cc.setBaseWord(text.toLower());
        cc.setLanguage(WCml::English_UK);
        cmap->concepts().append(cc);
        alt->elements().append(cmap);
        list->alternatives().appendPointer(alt);
    }
    return list;
}
} // namespace

// The readings a user chose are found again in a list built anew.
class tst_UserAlternatives : public QObject
{
    Q_OBJECT
private slots:
    void chosenReadings_data()
    {
        QTest::addColumn<QString>("storedText");
        QTest::addColumn<QString>("laterText");
        QTest::addColumn<QStringList>("laterConcepts");
        QTest::addColumn<int>("expected");
        const QStringList bank{QStringLiteral("money"), QStringLiteral("river")};
        // The tests choose river, at index 1. As the preferred reading is at index 0, a result of
        // 1 cannot come from falling back to the preferred one.
        QTest::newRow("same list again") << "bank" << "bank" << bank << 1;
        QTest::newRow("a word with punctuation") << "bank!" << "bank!" << bank << 1;
        QTest::newRow("a word never chosen") << "bank" << "tree" << bank << -1;
        // The later list still has an entry at index 1, but it is seat and not river, so the old
        // position alone must not count as a match.
        QTest::newRow("the chosen reading is gone")
            << "bank" << "bank" << QStringList{QStringLiteral("money"), QStringLiteral("seat")} << -1;
    }
    void chosenReadings()
    {
        QFETCH(QString, storedText);
        QFETCH(QString, laterText);
        QFETCH(QStringList, laterConcepts);
        QFETCH(int, expected);
        WEnvironment e(true);
        std::unique_ptr<WCmlAltList> first(readings(storedText, {QStringLiteral("money"), QStringLiteral("river")}));
        e.storeUserAlternative(*first, first->alternatives().at(1));
        // This list shares no objects with the first, so comparing pointers could not find the
        // choice.
        std::unique_ptr<WCmlAltList> later(readings(laterText, laterConcepts));
        QCOMPARE(e.getUserAlternativeIdx(*later), expected);
    }

    void pendingChoiceIsTakenOnce()
    {
        WEnvironment e(true);
        std::unique_ptr<WCmlAltList> list(readings(QStringLiteral("bank"),
                                                   {QStringLiteral("money"), QStringLiteral("river")}));
        // Before anything is set the answer is -1, the same as after the choice has been taken.
        QCOMPARE(e.takePendingUserAlternativeIdx(*list), -1);
        e.setPendingUserAlternative(list->alternatives().at(1));
        QCOMPARE(e.takePendingUserAlternativeIdx(*list), 1);
        QCOMPARE(e.takePendingUserAlternativeIdx(*list), -1);
    }
};

PARLANCE_TEST(tst_UserAlternatives)
#include "tst_UserAlternatives.moc"
