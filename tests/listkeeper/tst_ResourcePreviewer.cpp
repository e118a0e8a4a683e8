#include "WTestRegistry.h"

#include "Hoardline.h"
#include "WControlBrowser.h"
#include "WHoardlineManager.h"
#include "WLegacyFixture.h"
#include "WModalAnswer.h"
#include "WPreviewPanel.h"
#include "WResourceData.h"
#include "WResourcePreviewer.h"
#include "WStateViewer.h"
#include "WTabBar.h"
#include "WTabPanel.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace WLegacyFixture;

// The previewer as its user meets it: a click on one of a symbol's picture
// positions names that picture's file and folder, and for developers the
// state viewer reports the entry and where the picture is kept; dragging a
// symbol's tab to another place puts the symbols in that order; the "New"
// tab adds a symbol while the designer is shown, and says why not when it
// cannot.
class tst_ResourcePreviewer : public QObject
{
    Q_OBJECT

    std::unique_ptr<Hoardline> m_window;

    WResourcePreviewer* previewer() const { return m_window->previewer(); }
    QString field(const char* name) const
    {
        return previewer()->findChild<QLineEdit*>(QLatin1String(name))->text();
    }
    static QString folderOf(const QString& marker)
    {
        return WHoardlineManager::mgr()->folderNameOfMarker(marker);
    }
    QStringList mains() const
    {
        QStringList list;
        const WCmlChildObjectList<WCmlSymbol> symbols = previewer()->entry().symbols();
        for (int i = 0; i < symbols.size(); ++i)
            list << symbols.at(i).main();
        return list;
    }

private slots:
    void init()
    {
        m_window = std::make_unique<Hoardline>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup()
    {
        m_window->wordlistControl()->setModified(false);
        m_window.reset();
    }

    // The nine parts of the entry's one symbol; the position clicked; what
    // the information fields and the state viewer then say.
    void aClickedPositionIsDescribed_data()
    {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("embedded");
        const QString id = QStringLiteral("{6f1c1b36-7a0e-4c35-9a63-7d2bb0a9a001}");
        QStringList qualified = mainOnly(QStringLiteral("$(PelRes)/graphics/cat.svg"));
        qualified[5] = QStringLiteral("$(PelRes)/qualifiers/ppavix/p/plural.emf");
        QTest::newRow("main picture") << qualified << int(WPreviewPanel::Centre) << "cat.svg"
                                      << folderOf(QStringLiteral("$(PelRes)")) + "/graphics" << false;
        QTest::newRow("top-right qualifier") << qualified << int(WPreviewPanel::TopRight) << "plural.emf"
                                             << folderOf(QStringLiteral("$(PelRes)")) + "/qualifiers/ppavix/p" << false;
        QTest::newRow("embedded custom picture") << mainOnly(id) << int(WPreviewPanel::Centre) << "" << id << true;
        QTest::newRow("empty position") << qualified << int(WPreviewPanel::Bottom) << "" << "" << false;
    }

    void aClickedPositionIsDescribed()
    {
        QFETCH(QStringList, parts);
        QFETCH(int, position);
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QFETCH(bool, embedded);
        WControlBrowser* control = m_window->wordlistControl();
        const QUuid wordlist = QUuid::createUuid();
        const WWordlistEntry cat = entry(QStringLiteral("cat"), QString(), 0, {parts});
        control->populate({cat});
        control->setWordlistId(wordlist);
        control->selectKey(QStringLiteral("cat"));
        QCOMPARE(previewer()->entry().word(), QStringLiteral("cat"));

        previewer()->panel(0)->button(position)->click();
        QCOMPARE(field("lineEditName"), name);
        QCOMPARE(field("lineEditDisplay"), folder);
        const QString report = m_window->stateViewer()->text();
        QVERIFY2(report.contains(QStringLiteral("Wordlist UUID: ") + wordlist.toString()), qPrintable(report));
        QVERIFY(report.contains(QStringLiteral("Wordlist entry UUID: ") + cat.uuid().toString()));
        QVERIFY(report.contains(QStringLiteral("Concept code: Null concept code")));
        const QString embeddedLine = QStringLiteral("Embedded resource full location: ")
                                     + (embedded ? wordlist.toString() + cat.uuid().toString() + parts.at(0)
                                                 : QStringLiteral("Not applicable"));
        QVERIFY2(report.contains(embeddedLine), qPrintable(report));
        // The viewer reports the last click only.
        QCOMPARE(report.count(QStringLiteral("Wordlist UUID")), 1);
        // It waits, hidden, until a developer opens it.
        QVERIFY(!m_window->stateViewer()->isVisible());
    }

    // Three symbols, their tabs dragged with the mouse: the symbols take the
    // order of the tabs, each tab keeps its place's title, and Edit is
    // offered.
    void draggingATabReordersTheSymbols_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("first to last") << 0 << 2 << QStringList{"b", "c", "a"};
        QTest::newRow("last to first") << 2 << 0 << QStringList{"c", "a", "b"};
        QTest::newRow("neighbours") << 1 << 2 << QStringList{"a", "c", "b"};
        QTest::newRow("onto itself") << 1 << 1 << QStringList{"a", "b", "c"};
        // "New" stays last: a symbol is not dragged past it.
        QTest::newRow("onto New") << 2 << 3 << QStringList{"a", "b", "c"};
    }

    void draggingATabReordersTheSymbols()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, order);
        WControlBrowser* control = m_window->wordlistControl();
        const auto picture = [](const QString& name) { return QStringLiteral("$(PelRes)/graphics/%1.svg").arg(name); };
        control->populate({entry(QStringLiteral("abc"), QString(), 0,
                                 {mainOnly(picture("a")), mainOnly(picture("b")), mainOnly(picture("c"))})});
        control->selectKey(QStringLiteral("abc"));
        QCOMPARE(previewer()->symbolTabCount(), 3);
        QVERIFY(!control->isEditModified());

        WTabBar* bar = previewer()->symbolTabs()->dragBar();
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(from).center());
        // Step over each tab on the way, past its middle.
        const int step = to > from ? 1 : -1;
        for (int tab = from; tab != to + step; tab += step) {
            const QRect r = bar->tabRect(tab);
            QTest::mouseMove(bar, QPoint(to > from ? r.right() - 3 : r.left() + 3, r.center().y()));
        }
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(to).center());

        QStringList expected;
        for (const QString& name : order)
            expected << picture(name);
        QCOMPARE(mains(), expected);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(previewer()->symbolTabs()->tabText(i), QStringLiteral("Symbol #%1").arg(i + 1));
        QCOMPARE(previewer()->symbolTabs()->tabText(3), QStringLiteral("New"));
        QCOMPARE(control->isEditModified(), order != QStringList({"a", "b", "c"}));
        // The pictures shown follow: the first tab's main picture is named
        // when it is clicked.
        previewer()->symbolTabs()->setCurrentIndex(0);
        previewer()->panel(0)->button(WPreviewPanel::Centre)->click();
        QCOMPARE(field("lineEditName"), order.first() + QStringLiteral(".svg"));
    }

    // The entry's symbols, whether the designer is shown, then a click on
    // "New": the symbols after, the tab shown, and the message when none
    // was added.
    void theNewTabAddsASymbol_data()
    {
        QTest::addColumn<int>("symbols");
        QTest::addColumn<bool>("designer");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("message");
        QTest::newRow("designer, one symbol") << 1 << true << 2 << QString();
        QTest::newRow("designer, three symbols") << 3 << true << 4 << QString();
        QTest::newRow("designer, four symbols") << 4 << true << 4 << QStringLiteral("Maximum supported symbols is 4.");
        QTest::newRow("copier") << 2 << false << 2
                                << QStringLiteral("Unable to create new symbol in Copier.\nChange to Designer mode "
                                                  "to do this.");
    }

    void theNewTabAddsASymbol()
    {
        QFETCH(int, symbols);
        QFETCH(bool, designer);
        QFETCH(int, after);
        QFETCH(QString, message);
        WControlBrowser* control = m_window->wordlistControl();
        QList<QStringList> parts;
        for (int i = 0; i < symbols; ++i)
            parts << mainOnly(QStringLiteral("$(PelRes)/graphics/%1.svg").arg(i));
        control->populate({entry(QStringLiteral("abc"), QString(), 0, parts)});
        control->selectKey(QStringLiteral("abc"));
        previewer()->setDesignerMode(designer);
        QCOMPARE(previewer()->symbolTabCount(), symbols);

        WTabBar* bar = previewer()->symbolTabs()->dragBar();
        const QPoint onNew = bar->tabRect(bar->count() - 1).center();
        QString told;
        const bool asked = runAnswering<QMessageBox>(
            [&] { QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, onNew); },
            pressButton(QMessageBox::Ok, &told));
        QCOMPARE(asked, !message.isEmpty());
        QCOMPARE(told, message);
        QCOMPARE(previewer()->symbolTabCount(), after);
        QCOMPARE(previewer()->entry().symbols().size(), qsizetype(after));
        QCOMPARE(bar->count(), after + 1);
        QCOMPARE(bar->tabText(after), QStringLiteral("New"));
        // The tab shown is the new symbol, or the last one when refused.
        QCOMPARE(previewer()->currentSymbolIndex(), after - 1);
        QCOMPARE(bar->tabText(after - 1), QStringLiteral("Symbol #%1").arg(after));
        QCOMPARE(control->isEditModified(), after > symbols);
        // The new symbol is empty, and those before keep their pictures.
        for (int i = 0; i < after; ++i)
            QCOMPARE(previewer()->entry().symbols().at(i).main(),
                     i < symbols ? QStringLiteral("$(PelRes)/graphics/%1.svg").arg(i) : QString());

        // Dragged on from "New" over the first tab (as the pointer moves on
        // once a message box has taken the release) and released there: no
        // tab moves.
        QTest::mouseMove(bar, bar->tabRect(0).center());
        QTest::mouseMove(bar, QPoint(bar->tabRect(0).left() + 2, bar->tabRect(0).center().y()));
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(0).center());
        QCOMPARE(bar->tabText(after), QStringLiteral("New"));
        for (int i = 0; i < after; ++i)
            QCOMPARE(bar->tabText(i), QStringLiteral("Symbol #%1").arg(i + 1));
        QCOMPARE(previewer()->entry().symbols().size(), qsizetype(after));
        QCOMPARE(previewer()->entry().symbols().at(0).main(), QStringLiteral("$(PelRes)/graphics/0.svg"));
    }
};

PARLANCE_TEST(tst_ResourcePreviewer)
#include "tst_ResourcePreviewer.moc"
