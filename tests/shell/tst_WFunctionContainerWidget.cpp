/*
 * A container holds actions in order and copies the suitable ones to a tool bar or a menu, tidying
 * the separators on the way. The filling tests write both the input and the expected result as
 * short strings: fill() turns a string into actions, and shape() turns what the bar or menu
 * received back into one. The other tests cover the lookup by name, the naming of an action, and
 * the custom widget that an action can have on a tool bar.
 */
#include "WTestRegistry.h"

#include "WAction.h"
#include "WFunctionContainerWidget.h"
#include "WToolBarWidgetRegistry.h"

#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolBar>

namespace {
// The registry calls this to make the widget. A QLabel is used because the tests can tell it from
// an ordinary tool button by a cast.
QWidget* createProbeLabel(QWidget* parent) { return new QLabel(QStringLiteral("probe"), parent); }

// A container described in a few letters: a WAction "a".."z" on tool bars
// and menus, "T" a WAction for tool bars only, "M" for menus only, "|" a
// separator, "q" a plain QAction.
void fill(WFunctionContainerWidget& container, const QString& spec)
{
    int n = 0;
    for (const QChar c : spec) {
        // The position makes each text unique while the first letter keeps the kind: "a||b" gives
        // "a0" and "b3", since separators are counted too. shape() later reads only that first
        // letter.
        const QString name = QStringLiteral("%1%2").arg(c).arg(n++);
        if (c == QLatin1Char('|'))
            container.addSeparator();
        else if (c == QLatin1Char('q'))
            container.addAction(new QAction(name, &container));
        else
            container.addAction(new WAction(QString(), name, &container, c != QLatin1Char('M'), c != QLatin1Char('T')));
    }
}

// What a tool bar or menu got: the first letter of each action, "|" for a separator.
QString shape(const QList<QAction*>& actions)
{
    QString s;
    for (const QAction* a : actions)
        s += a->isSeparator() ? QStringLiteral("|") : a->text().left(1);
    return s;
}
} // namespace

// The hidden holder of one interface definition's actions.
class tst_WFunctionContainerWidget : public QObject
{
    Q_OBJECT
private slots:
    void findsOnlyWActionsByExactName();
    void missingNameWarns();
    void actionWithoutNameTakesItsText();
    void fillsToolBarsAndMenus_data();
    void fillsToolBarsAndMenus();
    void customWidgetOnlyOnRealToolBars();
};

// Three actions are named "save". The plain one was added first but is passed over, and of the two
// WActions the earlier wins. "Save" is the text of one of them and differs from the name in case,
// so it finds nothing.
void tst_WFunctionContainerWidget::findsOnlyWActionsByExactName()
{
    WFunctionContainerWidget container;
    auto* plain = new QAction(QStringLiteral("plain"), &container);
    plain->setObjectName(QStringLiteral("save"));
    container.addAction(plain);
    auto* first = new WAction(QString(), QStringLiteral("Save"), &container, true, true, QStringLiteral("save"));
    auto* second = new WAction(QString(), QStringLiteral("Save 2"), &container, true, true, QStringLiteral("save"));
    container.addAction(first);
    container.addAction(second);
    QCOMPARE(container.findAction(QStringLiteral("save")), first);
    // The expected warning has to be announced before the call that causes it, and the test fails
    // if it does not come.
    QTest::ignoreMessage(QtWarningMsg, "WFunctionContainerWidget: Could not find action \"Save\"");
    QVERIFY(!container.findAction(QStringLiteral("Save")));
    QVERIFY(container.isHidden());
}

void tst_WFunctionContainerWidget::missingNameWarns()
{
    WFunctionContainerWidget container;
    QTest::ignoreMessage(QtWarningMsg, "WFunctionContainerWidget: Could not find action \"nothing\"");
    QVERIFY(!container.findAction(QStringLiteral("nothing")));
}

void tst_WFunctionContainerWidget::actionWithoutNameTakesItsText()
{
    WAction action(QString(), QStringLiteral("Bold"), nullptr);
    QCOMPARE(action.actionName(), QStringLiteral("Bold"));
    QVERIFY(action.toolBarAction());
    QVERIFY(action.menuAction());
    // setProperty() returns true only for a declared property, so this also proves that the name
    // can be set through the property system. The action's name and its object name change
    // together.
    QVERIFY(action.setProperty("actionName", QStringLiteral("bold")));
    QCOMPARE(action.objectName(), QStringLiteral("bold"));
    QVERIFY(action.setProperty("iconFile", QStringLiteral("bold")));
    QCOMPARE(action.iconFile(), QStringLiteral("bold"));
}

void tst_WFunctionContainerWidget::fillsToolBarsAndMenus_data()
{
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("toolBar");
    QTest::addColumn<QString>("menu");
    QTest::newRow("two separators become one") << "a||b" << "a|b" << "a|b";
    QTest::newRow("leading separator stays") << "|ab" << "|ab" << "|ab";
    // A separator appears only when an action follows it, so the ones at the end vanish.
    QTest::newRow("trailing separators dropped") << "ab||" << "ab" << "ab";
    QTest::newRow("menu-only left off tool bars") << "a|M|b" << "a|b" << "a|M|b";
    // The menu leaves out "T" but keeps the separator, which then stands first and is allowed to
    // stay.
    QTest::newRow("tool-bar-only left out of menus") << "T|a" << "T|a" << "|a";
    QTest::newRow("plain actions skipped") << "aq|qb" << "a|b" << "a|b";
    // The tool bar leaves out "M", so the separator before it becomes a trailing one and goes too.
    QTest::newRow("separator around skipped actions") << "a|M" << "a" << "a|M";
}

void tst_WFunctionContainerWidget::fillsToolBarsAndMenus()
{
    QFETCH(QString, container);
    QFETCH(QString, toolBar);
    QFETCH(QString, menu);
    WFunctionContainerWidget holder;
    fill(holder, container);
    // One holder fills both the bar and the menu, so filling the first must not take the actions
    // away from it. The holder is declared first and outlives both.
    QToolBar bar;
    holder.addToToolBar(&bar);
    QCOMPARE(shape(bar.actions()), toolBar);
    QMenu popup;
    holder.addToMenu(&popup);
    QCOMPARE(shape(popup.actions()), menu);
}

void tst_WFunctionContainerWidget::customWidgetOnlyOnRealToolBars()
{
    // The class name must be registered before the action is put on a bar, since the widget is
    // made for the bar from that name.
    WToolBarWidgetRegistry::registerWidget(QStringLiteral("WProbeLabel"), createProbeLabel);
    WFunctionContainerWidget container;
    auto* action = new WAction(QString(), QStringLiteral("size"), &container);
    action->setCustomWidgetType(QStringLiteral("WProbeLabel"));
    container.addAction(action);
    // The container may have no widget at all for the action, or an ordinary one, but not the
    // label.
    QVERIFY(!container.widgetForAction(action) || !qobject_cast<QLabel*>(container.widgetForAction(action)));

    QToolBar bar;
    bar.addAction(action);
    QVERIFY(qobject_cast<QLabel*>(bar.widgetForAction(action)));

    // An unknown class leaves the ordinary button.
    auto* unknown = new WAction(QString(), QStringLiteral("other"), &container);
    unknown->setCustomWidgetType(QStringLiteral("WNoSuchWidget"));
    bar.addAction(unknown);
    QVERIFY(!qobject_cast<QLabel*>(bar.widgetForAction(unknown)));
}

PARLANCE_TEST(tst_WFunctionContainerWidget)
#include "tst_WFunctionContainerWidget.moc"
