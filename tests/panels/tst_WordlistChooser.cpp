/*
 * Hands made-up wordlists to the chooser dialog and checks which rows it lists, how clicks change
 * the ticks and what confirming or cancelling does to the local store. The store is filled first,
 * the dialog is built over it, and the wordlists then arrive through the dialog's receiving slot,
 * so no real enumeration has to succeed. Slots are invoked by name, and results are read back from
 * the store and from the wordlistsChanged signal.
 */
#include "WTestRegistry.h"

#include <QCheckBox>
#include <QDateTime>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include "WLocalWordlistStore.h"
#include "WWordlistChooserDialog.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

namespace {

// Puts text and tick into one string, so "animals.wlx*" is a ticked row and "food" an unticked
// one, and a single comparison covers order, names and ticks.
QStringList rows(const QListWidget* list)
{
    QStringList out;
    for (int r = 0; r < list->count(); ++r)
        out << list->item(r)->text() + (list->item(r)->checkState() == Qt::Checked ? "*" : "");
    return out;
}

} // namespace

// Each case builds its own store and dialog, so there is nothing to set up or clear between them.
class tst_WordlistChooser : public QObject
{
    Q_OBJECT

private slots:
    void listsTicksAndChoice()
    {
        WLocalWordlistStore store;
        const QUuid animals = QUuid::createUuid();
        const QUuid food = QUuid::createUuid();
        const QUuid set = QUuid::createUuid();
        const QUuid user = QUuid::createUuid();
        // Animals is in the choice beforehand and must therefore appear ticked, while Food must
        // not.
        store.setWordlists(WWordlistInfo::Topic, {animals});
        store.setWordlists(WWordlistInfo::User, {user});
        WWordlistInfoList lists;
        // A row shows only what follows the last slash, in lower case: this path becomes
        // "animals.wlx" and "Sets/Mulberry" becomes "mulberry".
        lists << WWordlistInfo(WWordlistInfo::Topic, animals, "C:/Lists/Animals.wlx", 3, QDateTime());
        lists << WWordlistInfo(WWordlistInfo::Topic, food, "Food", 3, QDateTime());
        // Must not be listed: the topic rows expected below are Animals and Food alone, although
        // this one is a topic wordlist too.
        lists << WWordlistInfo(WWordlistInfo::Topic, QUuid::createUuid(), "Topic NON-SMART", 3, QDateTime());
        lists << WWordlistInfo(WWordlistInfo::ThirdParty, set, "Sets/Mulberry", 3, QDateTime());
        lists << WWordlistInfo(WWordlistInfo::User, user, "Mine", 3, QDateTime());
        lists << WWordlistInfo(WWordlistInfo::Lexical, QUuid::createUuid(), "Lexicon", 3, QDateTime());
        WWordlistChooserDialog dialog(nullptr, &store);
        QMetaObject::invokeMethod(&dialog, "receiveWordlistData", Q_ARG(WWordlistInfoList, lists), Q_ARG(int, 0),
                                  Q_ARG(bool, true), Q_ARG(QString, QString()));
        QCOMPARE(rows(dialog.topicList()), QStringList({"animals.wlx*", "food"}));
        QCOMPARE(rows(dialog.thirdPartyList()), QStringList({"mulberry"}));

        // A click toggles; two clicks leave the tick; no row stays current.
        QListWidgetItem* food0 = dialog.topicList()->item(1);
        QMetaObject::invokeMethod(&dialog, "slotItemClicked", Q_ARG(QListWidgetItem*, food0));
        QCOMPARE(food0->checkState(), Qt::Checked);
        QMetaObject::invokeMethod(&dialog, "slotItemClicked", Q_ARG(QListWidgetItem*, food0));
        QCOMPARE(food0->checkState(), Qt::Unchecked);
        // The third click leaves Food ticked. The next two calls untick Animals and tick Mulberry,
        // so the topic choice changes from Animals to Food and the third-party choice from nothing
        // to Mulberry.
        QMetaObject::invokeMethod(&dialog, "slotItemClicked", Q_ARG(QListWidgetItem*, food0));
        QMetaObject::invokeMethod(&dialog, "slotItemClicked", Q_ARG(QListWidgetItem*, dialog.topicList()->item(0)));
        QMetaObject::invokeMethod(&dialog, "slotItemClicked",
                                  Q_ARG(QListWidgetItem*, dialog.thirdPartyList()->item(0)));
        // Watching starts after the clicks, so the one signal counted comes from accept().
        QSignalSpy changed(&dialog, &WWordlistChooserDialog::wordlistsChanged);
        dialog.accept();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(store.getWordlists(WWordlistInfo::Topic), QList<QUuid>({food}));
        QCOMPARE(store.getWordlists(WWordlistInfo::ThirdParty), QList<QUuid>({set}));
        // Other contexts are left alone.
        QCOMPARE(store.getWordlists(WWordlistInfo::User), QList<QUuid>({user}));
    }

    // A failed enumeration lists nothing, and OK then empties the choice.
    void failedEnumeration()
    {
        WLocalWordlistStore store;
        // A choice made beforehand, so that the empty result at the end can only come from
        // accept() replacing it.
        store.setWordlists(WWordlistInfo::Topic, {QUuid::createUuid()});
        WWordlistChooserDialog dialog(nullptr, &store);
        QMetaObject::invokeMethod(&dialog, "receiveWordlistData", Q_ARG(WWordlistInfoList, WWordlistInfoList()),
                                  Q_ARG(int, 0), Q_ARG(bool, false), Q_ARG(QString, "down"));
        QCOMPARE(dialog.topicList()->count(), 0);
        dialog.accept();
        QVERIFY(store.getWordlists(WWordlistInfo::Topic).isEmpty());
    }

    // The restricted-symbols box shows the store's choice and changes it
    // only when the dialog is confirmed: ticking it and cancelling leaves
    // the symbols as they were.
    void restrictedSymbols_data()
    {
        // "after" is the starting value flipped once per click if the dialog is confirmed, and the
        // starting value itself if it is cancelled. Off with two clicks and confirmed gives off
        // again; on with one click and cancelled stays on.
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("after");
        QTest::newRow("switched on, confirmed") << false << 1 << true << true;
        QTest::newRow("switched on, cancelled") << false << 1 << false << false;
        QTest::newRow("switched off, confirmed") << true << 1 << true << false;
        QTest::newRow("switched off, cancelled") << true << 1 << false << true;
        QTest::newRow("on and off again, confirmed") << false << 2 << true << false;
        QTest::newRow("untouched, confirmed") << true << 0 << true << true;
    }
    void restrictedSymbols()
    {
        QFETCH(bool, shown);
        QFETCH(int, clicks);
        QFETCH(bool, confirmed);
        QFETCH(bool, after);
        WLocalWordlistStore store;
        store.setShowingSexEdSymbols(shown);
        WWordlistChooserDialog dialog(nullptr, &store);
        QSignalSpy changed(&dialog, &WWordlistChooserDialog::wordlistsChanged);
        QCOMPARE(dialog.restrictedSymbolsCheckBox()->isChecked(), shown);
        for (int i = 0; i < clicks; ++i) {
            dialog.restrictedSymbolsCheckBox()->click();
            // Checked after every click, since a box that wrote to the store at once could still
            // pass the final check in the confirmed rows.
            QCOMPARE(store.showingSexEdSymbols(), shown);
        }
        if (confirmed)
            dialog.accept();
        else
            dialog.reject();
        QCOMPARE(store.showingSexEdSymbols(), after);
        // Confirming announces a change even in the untouched row, where the symbols stay as they
        // were; cancelling announces nothing.
        QCOMPARE(changed.size(), confirmed ? 1 : 0);
    }
};

PARLANCE_TEST(tst_WordlistChooser)
#include "tst_WordlistChooser.moc"
