/*
 * Checks the static registry that makes a widget from a class name by calling the creating
 * function registered for it. The three small functions below stand in for real widget classes.
 * Nothing here takes a name out again, so each test uses names of its own and none depends on
 * another having run.
 */
#include "WTestRegistry.h"
#include "WToolBarWidgetRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QWidget>

namespace {
QWidget* createCombo(QWidget* parent) { return new QComboBox(parent); }
QWidget* createLabel(QWidget* parent) { return new QLabel(parent); }
// Drops the parent it is given, so a parent found on the widget afterwards can only have been set
// by the registry.
QWidget* createDetached(QWidget*) { return new QLabel; }
} // namespace

// The registry through which actions create their tool-bar widgets.
class tst_ToolBarWidgetRegistry : public QObject
{
    Q_OBJECT
private slots:
    void createsRegisteredClassUnderParent()
    {
        QVERIFY(WToolBarWidgetRegistry::registerWidget("WProbeCombo", createCombo));
        QWidget parent;
        QWidget* w = WToolBarWidgetRegistry::createWidget("WProbeCombo", &parent);
        QVERIFY(qobject_cast<QComboBox*>(w));
        QCOMPARE(w->parentWidget(), &parent);
        QVERIFY(toolBarWidgetFactories().contains("WProbeCombo"));
    }

    void functionIgnoringParentStillGetsIt()
    {
        WToolBarWidgetRegistry::registerWidget("WDetached", createDetached);
        QWidget parent;
        QWidget* w = WToolBarWidgetRegistry::createWidget("WDetached", &parent);
        QVERIFY(w);
        QCOMPARE(w->parentWidget(), &parent);
    }

    void unknownGivesNull()
    {
        QWidget parent;
        QVERIFY(!WToolBarWidgetRegistry::createWidget("WUnregistered", &parent));
        // A failed lookup must not leave a half-made child in the parent.
        QVERIFY(parent.children().isEmpty());
    }

    void laterRegistrationReplaces()
    {
        WToolBarWidgetRegistry::registerWidget("WSwapped", createCombo);
        // The second function under the same name wins, so a label comes out and not a combo box.
        WToolBarWidgetRegistry::registerWidget("WSwapped", createLabel);
        QWidget parent;
        QVERIFY(qobject_cast<QLabel*>(WToolBarWidgetRegistry::createWidget("WSwapped", &parent)));
    }
};

PARLANCE_TEST(tst_ToolBarWidgetRegistry)
#include "tst_ToolBarWidgetRegistry.moc"
