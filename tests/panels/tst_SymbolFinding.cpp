#include "WTestRegistry.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "WCmlCMap.h"
#include "WDropTypeSelectorWidget.h"
#include "WExtendedSymbolChooser.h"
#include "WExtendedSymbolChooserModel.h"
#include "WPanelsFixture.h"
#include "WSymbolChooserView.h"
#include "WSymbolFinderWidget.h"

class tst_SymbolFinding : public QObject
{
    Q_OBJECT

    WPanelsFixture* m_fixture = nullptr;

private slots:
    void initTestCase()
    {
        m_fixture = new WPanelsFixture;
        QString why;
        if (!m_fixture->install(why))
            QSKIP(qPrintable(why));
    }
    void cleanupTestCase()
    {
        delete m_fixture;
    }

    // Return in an empty field asks nothing; setting the text asks nothing;
    // a click or return with text asks for it.
    void finderRequests()
    {
        WSymbolFinderWidget finder;
        QSignalSpy requests(&finder, &WSymbolFinderWidget::findRequest);
        QTest::keyClick(finder.findEdit(), Qt::Key_Return);
        QCOMPARE(requests.size(), 0);
        finder.setFindText("apple");
        QCOMPARE(requests.size(), 0);
        finder.findButton()->click();
        QTest::keyClick(finder.findEdit(), Qt::Key_Return);
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(0).at(0).toString(), QString("apple"));
    }

    // Focus on the finder lands in its field and is announced once.
    void finderFocus()
    {
        QWidget window;
        auto* finder = new WSymbolFinderWidget(&window);
        auto* other = new QLineEdit(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        other->setFocus();
        QSignalSpy gained(finder, &WSymbolFinderWidget::gainedFocus);
        finder->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(gained.size(), 1);
        QTRY_VERIFY(finder->findEdit()->hasFocus());
    }

    // A new selector replaces symbols; every click leaves exactly the
    // clicked button checked and announces it.
    void dropTypeSelector()
    {
        WDropTypeSelectorWidget selector;
        QCOMPARE(selector.selectedDropType(), 1);
        QSignalSpy changed(&selector, &WDropTypeSelectorWidget::dropTypeChanged);
        selector.symbolDropButton()->click(); // already checked
        QCOMPARE(selector.selectedDropType(), 1);
        QVERIFY(selector.symbolDropButton()->isChecked());
        QCOMPARE(changed.size(), 1);
        selector.inlineDropButton()->click();
        QCOMPARE(selector.selectedDropType(), 0);
        QVERIFY(!selector.symbolDropButton()->isChecked());
        QCOMPARE(selector.inlineDropButton()->toolTip(), QString("Insert symbols into the document"));
        QCOMPARE(changed.size(), 2);
    }

    // Finding a word lists its symbols in one category and writes the word
    // as read into the field; clicking a result asks to paste its picture,
    // flagged for replacing exactly with the replace choice.
    void findAndInsert()
    {
        WExtendedSymbolChooser chooser;
        chooser.initialise();
        chooser.setShowExtended(true);
        QVERIFY(!chooser.finder()->isHidden());
        auto* model = qobject_cast<WExtendedSymbolChooserModel*>(chooser.model());
        QVERIFY(model);
        QSignalSpy finished(model, &WExtendedSymbolChooserModel::searchFinished);
        chooser.finder()->setFindText("Houses");
        QTest::keyClick(chooser.finder()->findEdit(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 20000);
        QVERIFY(!chooser.cursorContext());
        QCOMPARE(model->rowCount(), 1);
        const QModelIndex category = model->index(0, 0);
        QVERIFY(model->rowCount(category) >= 1);
        QVERIFY(!chooser.finder()->findEdit()->text().isEmpty());
        QSignalSpy insert(&chooser, &WExtendedSymbolChooser::insertGraphicRequest);
        const QModelIndex first = model->index(0, 0, category);
        QMetaObject::invokeMethod(&chooser, "symbolClicked", Q_ARG(QModelIndex, first));
        QCOMPARE(insert.size(), 1);
        QVERIFY(insert.at(0).at(0).toString().endsWith(".svg"));
        QCOMPARE(insert.at(0).at(1).toBool(), true);
        chooser.dropTypeSelector()->inlineDropButton()->click();
        QMetaObject::invokeMethod(&chooser, "symbolClicked", Q_ARG(QModelIndex, first));
        QCOMPARE(insert.at(1).at(1).toBool(), false);

        // A text in which nothing is found leaves the list as it was.
        chooser.performSymbolFind("   ");
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() == 2, 20000);
        QCOMPARE(model->rowCount(), 1);

        // Unticking "Show controls" hides both controls.
        chooser.setShowExtended(false);
        QVERIFY(chooser.finder()->isHidden());
        QVERIFY(chooser.dropTypeSelector()->isHidden());
    }

    // A refresh asked just before a find (the panel shown) comes too late
    // to be about the find: it must not empty the list the find fills.
    void aFindOutlivesARefreshAskedBeforeIt()
    {
        WExtendedSymbolChooser chooser;
        chooser.initialise();
        chooser.setShowExtended(true);
        auto* model = qobject_cast<WExtendedSymbolChooserModel*>(chooser.model());
        QVERIFY(model);
        QSignalSpy finished(model, &WExtendedSymbolChooserModel::searchFinished);
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        chooser.requestRefresh();
        chooser.performSymbolFind("house");
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 20000);
        QVERIFY(model->rowCount(model->index(0, 0)) > 0);
        // Longer than any refresh asked before the find would wait.
        QTest::qWait(2 * WSymbolChooser::refreshDelay);
        QVERIFY(model->rowCount(model->index(0, 0)) > 0);
        // A refresh asked in the find context still empties the list.
        chooser.requestRefresh();
        QTRY_COMPARE(model->rowCount(), 0);
    }
};

PARLANCE_TEST(tst_SymbolFinding)
#include "tst_SymbolFinding.moc"
