/*
 * Exercises property managers on their own, then with a browser and editor factory, then against
 * each other. A manager creates properties and reports their changes, the factory supplies the
 * widgets, and the browser connects the two once a factory is set for a manager. Values are
 * followed in both directions, from property to widget and back. The last test destroys one of two
 * managers whose properties are linked and checks that the survivor holds no link to what is gone.
 */
#include "QtAbstractEditorFactory.h"
#include "QtGroupBoxPropertyBrowser.h"
#include "QtProperty.h"
#include "QtVariantEditorFactory.h"
#include "QtVariantProperty.h"
#include "QtVariantPropertyManager.h"
#include "WTestRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>

// The stand-in property browser: values, enumerations, editors that follow
// the values, and properties of several managers under one another.
class tst_PropertyBrowser : public QObject
{
    Q_OBJECT

private slots:
    void valuesConvertAndReportChanges_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("changes");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("bool") << int(QMetaType::Bool) << QVariant(true) << true << QVariant(true);
        QTest::newRow("int from text") << int(QMetaType::Int) << QVariant(QStringLiteral("42")) << true << QVariant(42);
        // Text that is no number is refused: the value stays at its initial 0 and no change is
        // reported.
        QTest::newRow("int from words") << int(QMetaType::Int) << QVariant(QStringLiteral("many")) << false << QVariant(0);
        // Setting a value equal to the current one must not signal.
        QTest::newRow("string unchanged") << int(QMetaType::QString) << QVariant(QString()) << false << QVariant(QString());
        QTest::newRow("enum in range") << QtVariantPropertyManager::enumTypeId() << QVariant(2) << true << QVariant(2);
        // With three names the valid indexes are 0 to 2, so 3 is refused and the initial 0 stays.
        QTest::newRow("enum past the end") << QtVariantPropertyManager::enumTypeId() << QVariant(3) << false << QVariant(0);
        QTest::newRow("enum negative") << QtVariantPropertyManager::enumTypeId() << QVariant(-1) << false << QVariant(0);
    }
    void valuesConvertAndReportChanges()
    {
        QFETCH(int, type);
        QFETCH(QVariant, value);
        QFETCH(bool, changes);
        QFETCH(QVariant, stored);
        QtVariantPropertyManager manager;
        QtVariantProperty* p = manager.addProperty(type, QStringLiteral("p"));
        QVERIFY(p);
        // The names set the range an enumeration accepts, so they must be there before the value.
        // They are also set before the spy exists, which keeps its count to what setValue()
        // causes.
        if (type == QtVariantPropertyManager::enumTypeId())
            p->setAttribute(QStringLiteral("enumNames"), QStringList{"a", "b", "c"});
        QSignalSpy changed(&manager, &QtAbstractPropertyManager::propertyChanged);
        p->setValue(value);
        QCOMPARE(changed.count(), changes ? 1 : 0);
        // Both sides are compared as text, which puts booleans, numbers and strings on one
        // footing.
        QCOMPARE(p->value().toString(), stored.toString());
    }

    void unsupportedTypeMakesNothing()
    {
        QtVariantPropertyManager manager;
        // An unsupported type gives a null pointer, so callers must check the result, and the
        // manager keeps no half-made property.
        QVERIFY(!manager.addProperty(QMetaType::QRect, QStringLiteral("r")));
        QVERIFY(manager.properties().isEmpty());
    }

    // A property added below a shown one gets its editor at once; the
    // editor follows the value and writes back what the user changes.
    void editorsFollowValues()
    {
        QtGroupBoxPropertyBrowser browser;
        auto* manager = new QtVariantPropertyManager(&browser);
        auto* factory = new QtVariantEditorFactory(&browser);
        browser.setFactoryForManager(manager, factory);
        QtVariantProperty* root = manager->addProperty(QtVariantPropertyManager::groupTypeId(), QStringLiteral("Root"));
        // The root is shown while still empty. Adding the children first would test only the
        // building of a finished tree, not the later insertion.
        browser.addProperty(root);
        QtVariantProperty* flag = manager->addProperty(QMetaType::Bool, QStringLiteral("Flag"));
        QtVariantProperty* choice = manager->addProperty(QtVariantPropertyManager::enumTypeId(), QStringLiteral("Choice"));
        // Named before it joins the shown tree, so the combo box is expected to have its three
        // entries from the start.
        choice->setAttribute(QStringLiteral("enumNames"), QStringList{"Left", "Centre", "Right"});
        root->addSubProperty(flag);
        root->addSubProperty(choice);
        // The cast gives null both for a missing editor and for one of another widget class, so
        // the checks below cover both.
        auto* box = qobject_cast<QCheckBox*>(browser.editorFor(flag));
        auto* combo = qobject_cast<QComboBox*>(browser.editorFor(choice));
        QVERIFY(box);
        QVERIFY(combo);
        QCOMPARE(combo->count(), 3);
        // From property to widget here; the combo box below goes the other way, where index 2 must
        // arrive as the value 2 and read "Right".
        flag->setValue(true);
        QVERIFY(box->isChecked());
        combo->setCurrentIndex(2);
        QCOMPARE(choice->value().toInt(), 2);
        QCOMPARE(choice->valueText(), QStringLiteral("Right"));
    }

    // Properties of two managers hang under one another; either manager may
    // go first.
    void managersGoInAnyOrder_data()
    {
        QTest::addColumn<bool>("parentFirst");
        QTest::newRow("parent's manager first") << true;
        QTest::newRow("child's manager first") << false;
    }
    void managersGoInAnyOrder()
    {
        QFETCH(bool, parentFirst);
        // Held by pointer so that either manager can be destroyed in mid-test; the other goes at
        // the end of the scope.
        auto parents = std::make_unique<QtVariantPropertyManager>();
        auto children = std::make_unique<QtVariantPropertyManager>();
        QtVariantProperty* root = parents->addProperty(QtVariantPropertyManager::groupTypeId(), QStringLiteral("Root"));
        QtVariantProperty* child = children->addProperty(QMetaType::QString, QStringLiteral("Child"));
        root->addSubProperty(child);
        QCOMPARE(child->parentProperty(), root);
        if (parentFirst) {
            // This destroys root as well, so only child may be touched from here on, and its
            // parent must have become null.
            parents.reset();
            QVERIFY(!child->parentProperty());
        } else {
            // Now child is the dangling pointer, and root must have dropped it from its list.
            children.reset();
            QVERIFY(root->subProperties().isEmpty());
        }
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in a source file rather
// than a header.
PARLANCE_TEST(tst_PropertyBrowser)
#include "tst_PropertyBrowser.moc"
