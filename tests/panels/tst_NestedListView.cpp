// The nested list view finds the item under a point (a click) by the
// model's present rows, also before it has painted them: a click that came
// after the list changed and before the next painting (a slow machine, a
// view not yet shown) found no item, or one of the old layout's.
#include "WNestedListView.h"
#include "WTestRegistry.h"

#include <QStandardItemModel>
#include <QTest>

namespace {
// Categories of the given numbers of children, named "c.i".
void fill(QStandardItemModel& model, const QList<int>& children)
{
    model.clear();
    for (int c = 0; c < children.size(); ++c) {
        auto* category = new QStandardItem(QStringLiteral("category %1").arg(c));
        for (int i = 0; i < children.at(c); ++i)
            category->appendRow(new QStandardItem(QStringLiteral("%1.%2").arg(c).arg(i)));
        model.appendRow(category);
    }
}
} // namespace

class tst_NestedListView : public QObject
{
    Q_OBJECT

private slots:
    void everyItemIsFoundWhereItIsShown_data()
    {
        QTest::addColumn<int>("flow");
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        const QList<int> none;
        QTest::newRow("never painted") << int(WNestedListView::LeftToRight) << none << QList<int>{3, 7, 1};
        QTest::newRow("first category grows") << int(WNestedListView::LeftToRight) << QList<int>{1, 2}
                                              << QList<int>{9, 2};
        QTest::newRow("first category shrinks") << int(WNestedListView::LeftToRight) << QList<int>{9, 2}
                                                << QList<int>{1, 2};
        QTest::newRow("top to bottom") << int(WNestedListView::TopToBottom) << QList<int>{2, 2}
                                       << QList<int>{8, 0, 3};
    }

    void everyItemIsFoundWhereItIsShown()
    {
        QFETCH(int, flow);
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        QStandardItemModel model;
        WNestedListView view;
        view.setFlow(WNestedListView::Flow(flow));
        view.setIconSize(QSize(40, 40));
        view.resize(200, 200);
        view.setModel(&model);
        if (!before.isEmpty()) {
            fill(model, before);
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            QTRY_VERIFY(view.linesOfCategory(0) > 0);
        }
        // No events from here on: the view has not painted the new rows.
        fill(model, after);
        for (int c = 0; c < after.size(); ++c) {
            const QModelIndex category = model.index(c, 0);
            for (int i = 0; i < after.at(c); ++i) {
                const QModelIndex item = model.index(i, 0, category);
                const QRect place = view.visualRect(item);
                QVERIFY(place.isValid());
                QCOMPARE(view.indexAt(place.center()).data().toString(), item.data().toString());
            }
        }
    }
};

PARLANCE_TEST(tst_NestedListView)
#include "tst_NestedListView.moc"
