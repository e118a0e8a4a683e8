#include "WTestRegistry.h"
#include "WQuillpageWindowFixture.h"

#include "Quillpage.h"
#include "WDesktopWidget.h"
#include "WEnvironment.h"
#include "WMainWindowManager.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QTest>

namespace {
// Every entry of the menus, the entries of their submenus included, with
// the menu path it is found by.
void collectEntries(QMenu* menu, const QString& path, QList<QPair<QString, QPointer<QAction>>>& out)
{
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const QString name = path + QStringLiteral(" > ") + action->text().remove(QLatin1Char('&'));
        if (action->menu())
            collectEntries(action->menu(), name, out);
        else
            out.append({name, action});
    }
}
} // namespace

Q_DECLARE_METATYPE(QPointer<QAction>)

// Every key a menu entry shows has one owner in the window (Ctrl+W had two,
// and then Qt runs neither), and the keys the word processor promises are
// there: bold, italic and underline, spelling and help.
class tst_MenuShortcuts : public QObject, protected WQuillpageWindowFixture
{
    Q_OBJECT

    QList<QPair<QString, QPointer<QAction>>> m_entries;

    QWidget* documentWidget() const
    {
        WMainWindowManager* windows = WMainWindowManager::mgr();
        QMdiArea* area = windows ? windows->mdiArea() : nullptr;
        QMdiSubWindow* sub = area ? area->activeSubWindow() : nullptr;
        if (!sub && area && !area->subWindowList().isEmpty())
            sub = area->subWindowList().first();
        auto* environment = sub ? qobject_cast<WEnvironment*>(sub->widget()) : nullptr;
        return environment ? environment->documentWidget() : nullptr;
    }

private slots:
    void initTestCase()
    {
        makeSharedFolder();
        if (QTest::currentTestFailed())
            return;
        openWindow();
        m_window->show();
        QTRY_VERIFY(documentWidget());
        for (QAction* top : m_window->menuBar()->actions())
            if (QMenu* menu = top->menu())
                collectEntries(menu, menu->title().remove(QLatin1Char('&')), m_entries);
        QVERIFY(!m_entries.isEmpty());
    }
    void cleanupTestCase() { closeWindow(); }

    void promisedKeysAreShown_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("entry");
        QTest::newRow("bold") << "Ctrl+B" << "Bold";
        QTest::newRow("italic") << "Ctrl+I" << "Italic";
        QTest::newRow("underline") << "Ctrl+U" << "Underline";
        QTest::newRow("spelling") << "F7" << "Check spelling...";
        QTest::newRow("help") << "F1" << "";
        QTest::newRow("close") << "Ctrl+W" << "Close";
    }
    void promisedKeysAreShown()
    {
        QFETCH(QString, key);
        QFETCH(QString, entry);
        QStringList owners;
        for (const auto& e : std::as_const(m_entries))
            if (e.second && e.second->shortcuts().contains(QKeySequence(key)))
                owners << e.first;
        QCOMPARE(owners.size(), 1);
        if (!entry.isEmpty())
            QVERIFY2(owners.first().endsWith(QStringLiteral(" > ") + entry), qPrintable(owners.first()));
    }

    // Every key an entry shows has that entry as its one owner in the
    // window: no other action of the window, its document windows or their
    // menus answers the same key (Ctrl+W had two, and then Qt runs neither).
    void everyShownKeyHasOneOwner_data()
    {
        QTest::addColumn<QPointer<QAction>>("action");
        QTest::addColumn<QKeySequence>("key");
        int rows = 0;
        for (const auto& e : std::as_const(m_entries)) {
            if (!e.second)
                continue;
            for (const QKeySequence& key : e.second->shortcuts()) {
                QTest::newRow(qPrintable(e.first + QStringLiteral(" (") + key.toString() + QLatin1Char(')')))
                    << e.second << key;
                ++rows;
            }
        }
        QVERIFY(rows >= 10);
    }
    void everyShownKeyHasOneOwner()
    {
        QFETCH(QPointer<QAction>, action);
        QFETCH(QKeySequence, key);
        QVERIFY(action);
        // The actions of every widget of the window, popups made for it
        // (a document window's own menu) included.
        QSet<QAction*> owners;
        for (QWidget* w : QApplication::allWidgets()) {
            bool inWindow = false;
            for (QObject* o = w; o && !inWindow; o = o->parent())
                inWindow = o == m_window.get();
            if (!inWindow)
                continue;
            for (QAction* a : w->actions())
                if (a->shortcuts().contains(key) && a->shortcutContext() != Qt::WidgetShortcut)
                    owners.insert(a);
        }
        QStringList names;
        for (QAction* a : std::as_const(owners))
            names << a->text() + QLatin1Char('/') + a->objectName() + QLatin1Char('/')
                         + (a->parent() ? QString::fromLatin1(a->parent()->metaObject()->className()) : QString());
        QVERIFY2(owners.size() == 1, qPrintable(names.join(QStringLiteral(", "))));
        QCOMPARE(*owners.cbegin(), action.data());
    }
};

PARLANCE_TEST(tst_MenuShortcuts)
#include "tst_MenuShortcuts.moc"
