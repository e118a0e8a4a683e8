#include "WTestRegistry.h"

#include "Hoardline.h"
#include "WControlBrowser.h"
#include "WDesignerBrowser.h"
#include "WHoardlineManager.h"
#include "WHoardlineUserEventManager.h"
#include "WLegacyFixture.h"
#include "WModalAnswer.h"
#include "WPreviewPanel.h"
#include "WResourceCache.h"
#include "WResourceData.h"
#include "WResourcePreviewer.h"
#include "WServiceRegistry.h"
#include "WStateViewer.h"
#include "WTabBar.h"
#include "WTabPanel.h"
#include "parlancore.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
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

    // The program's picture cache, which draws the pictures shown.
    std::unique_ptr<WResourceCache> m_cache;

private slots:
    void initTestCase()
    {
        if (!parlancore::pcl->resourceCache()) {
            m_cache = std::make_unique<WResourceCache>();
            QVERIFY(m_cache->initialise());
            WServiceRegistry::provide<WResourceCache>(m_cache.get());
        }
    }

    void cleanupTestCase()
    {
        if (m_cache)
            WServiceRegistry::withdraw<WResourceCache>(m_cache.get());
    }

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
        QTest::newRow("embedded custom picture") << mainOnly(id) << int(WPreviewPanel::Centre) << id << "" << true;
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
        // The developers' location row, filled by a designer picture shown
        // before the entry.
        previewer()->showPreview();
        previewer()->showGraphicByPath(QStringLiteral("dog.svg"),
                                       folderOf(QStringLiteral("$(PelRes)")) + "/graphics/dog.svg",
                                       WDesignerBrowser::Graphics);
        control->selectKey(QStringLiteral("cat"));
        QCOMPARE(previewer()->entry().word(), QStringLiteral("cat"));

        previewer()->panel(0)->button(position)->click();
        QCOMPARE(field("lineEditName"), name);
        QCOMPARE(field("lineEditDisplay"), folder);
        QCOMPARE(field("lineEditLocation"),
                 embedded ? wordlist.toString() + cat.uuid().toString() + parts.at(0) : QString());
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

    // The word as typed: small letters, no lone space, never two spaces at
    // its end; when taken (Add), white space trimmed and inner runs made
    // one space, in the field too.
    void theWordFieldKeepsAWordTidy_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a lone space") << " " << "";
        QTest::newRow("capitals") << "Big Cat" << "big cat";
        QTest::newRow("two spaces at the end") << "cat  " << "cat ";
        QTest::newRow("a space, then a word") << " dog" << "dog";
    }
    void theWordFieldKeepsAWordTidy()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QLineEdit* word = previewer()->findChild<QLineEdit*>(QStringLiteral("lineEditWord"));
        word->clear();
        QTest::keyClicks(word, typed);
        QCOMPARE(word->text(), shown);
        QCOMPARE(previewer()->entry().word(), shown);
    }

    void addTakesTheWordTidied()
    {
        WControlBrowser* control = m_window->wordlistControl();
        control->populate({});
        previewer()->clean();
        previewer()->setWordText(QStringLiteral("  big   red  dog "));
        QString refused;
        QVERIFY(!runAnswering<QMessageBox>([control] { control->add(); }, pressButton(QMessageBox::Ok, &refused)));
        QCOMPARE(refused, QString());
        QCOMPARE(field("lineEditWord"), QStringLiteral("big red dog"));
        QCOMPARE(control->resourceData()->keys(), QStringList{"big red dog"});
    }

    // An entry of five symbols (written by another program) is shown with
    // its first four after the user is told; the entry itself is not
    // changed.
    void anEntryOfMoreThanFourSymbolsShowsFour()
    {
        WControlBrowser* control = m_window->wordlistControl();
        QList<QStringList> five;
        for (const char* name : {"a", "b", "c", "d", "e"})
            five << mainOnly(QStringLiteral("$(PelRes)/graphics/%1.svg").arg(QLatin1String(name)));
        control->populate({entry(QStringLiteral("many"), QString(), 0, five)});
        control->setWordlistId(QUuid::createUuid());
        QString told;
        QString title;
        QVERIFY(runAnswering<QMessageBox>([control] { control->selectKey(QStringLiteral("many")); },
                                          [&](QMessageBox& box) {
                                              title = box.windowTitle();
                                              pressButton(QMessageBox::Ok, &told)(box);
                                          }));
        QCOMPARE(title, QStringLiteral("Loading error"));
        QCOMPARE(told, QStringLiteral("Maximum symbols limit reached (max. 4).\nTruncation will occur."));
        QCOMPARE(previewer()->entry().word(), QStringLiteral("many"));
        QCOMPARE(previewer()->symbolTabCount(), 4);
        QCOMPARE(mains().size(), 5);
        QCOMPARE(control->resourceData()->entry(QStringLiteral("many")).second.symbols().size(), qsizetype(5));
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

    // A change not yet applied goes when the previewer is emptied (another
    // resources tab chosen): Edit no longer offers it.
    void emptyingThePreviewerDropsItsChange()
    {
        WControlBrowser* control = m_window->wordlistControl();
        control->populate({entry(QStringLiteral("abc"), QString(), 0, {mainOnly(QStringLiteral("$(PelRes)/graphics/a.svg"))})});
        control->selectKey(QStringLiteral("abc"));
        previewer()->qualifierBox(0)->click();
        QVERIFY(control->isEditModified());
        QTabWidget* resources = m_window->resourceTabs();
        resources->setCurrentIndex(resources->currentIndex() == 0 ? 1 : 0);
        QCOMPARE(previewer()->entry().word(), QString());
        QVERIFY(!control->isEditModified());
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

    // Four symbols; "Remove tab" on one of them: the symbols left, the tab
    // shown after, and whether Edit is offered. The first symbol's tab
    // cannot be removed.
    void removeTabTakesItsSymbol_data()
    {
        QTest::addColumn<int>("removed");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("shown");
        QTest::newRow("second") << 1 << QStringList{"a", "c", "d"} << 0;
        QTest::newRow("last") << 3 << QStringList{"a", "b", "c"} << 2;
        QTest::newRow("first, refused") << 0 << QStringList{"a", "b", "c", "d"} << 0;
    }

    void removeTabTakesItsSymbol()
    {
        QFETCH(int, removed);
        QFETCH(QStringList, left);
        QFETCH(int, shown);
        WControlBrowser* control = m_window->wordlistControl();
        const auto picture = [](const QString& name) { return QStringLiteral("$(PelRes)/graphics/%1.svg").arg(name); };
        control->populate({entry(QStringLiteral("abcd"), QString(), 0,
                                 {mainOnly(picture("a")), mainOnly(picture("b")), mainOnly(picture("c")),
                                  mainOnly(picture("d"))})});
        control->selectKey(QStringLiteral("abcd"));
        QCOMPARE(previewer()->symbolTabCount(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(previewer()->panel(i)->removeButton()->isEnabled(), i > 0);
        previewer()->symbolTabs()->setCurrentIndex(removed);

        QTest::mouseClick(previewer()->panel(removed)->removeButton(), Qt::LeftButton);

        QStringList expected;
        for (const QString& name : left)
            expected << picture(name);
        QCOMPARE(mains(), expected);
        QCOMPARE(previewer()->symbolTabCount(), int(left.size()));
        for (int i = 0; i < left.size(); ++i) {
            QCOMPARE(previewer()->symbolTabs()->tabText(i), QStringLiteral("Symbol #%1").arg(i + 1));
            QCOMPARE(previewer()->panel(i)->removeButton()->isEnabled(), i > 0);
        }
        QCOMPARE(previewer()->symbolTabs()->tabText(int(left.size())), QStringLiteral("New"));
        QCOMPARE(previewer()->currentSymbolIndex(), shown);
        QCOMPARE(control->isEditModified(), left.size() < 4);
        // The pictures shown are those of the symbols left.
        previewer()->panel(shown)->button(WPreviewPanel::Centre)->click();
        QCOMPARE(field("lineEditName"), left.at(shown) + QStringLiteral(".svg"));
    }

    // A symbol with a main picture and two qualifiers; the position checked
    // (none: the checked one clicked again) when "Clear graphic(s)" is
    // pressed: the parts left, and the pictures left on the panel.
    void clearGraphicsEmptiesTheCheckedPositionOrAll_data()
    {
        QTest::addColumn<int>("checked");
        QTest::addColumn<QStringList>("parts");
        const QString cat = QStringLiteral("$(PelRes)/graphics/cat.svg");
        const QString plural = QStringLiteral("$(PelRes)/qualifiers/ppavix/p/plural.emf");
        const QString past = QStringLiteral("$(PelRes)/qualifiers/ppavix/p/past.emf");
        QStringList all = mainOnly(cat);
        all[5] = plural;
        all[7] = past;
        QStringList withoutPlural = all;
        withoutPlural[5] = QString();
        QStringList withoutMain = all;
        withoutMain[0] = QString();
        QTest::newRow("top-right checked") << int(WPreviewPanel::TopRight) << withoutPlural;
        QTest::newRow("centre checked") << int(WPreviewPanel::Centre) << withoutMain;
        QTest::newRow("nothing checked") << int(WPreviewPanel::NoButton) << QStringList(9, QString());
    }

    void clearGraphicsEmptiesTheCheckedPositionOrAll()
    {
        QFETCH(int, checked);
        QFETCH(QStringList, parts);
        WControlBrowser* control = m_window->wordlistControl();
        QStringList all = mainOnly(QStringLiteral("$(PelRes)/graphics/cat.svg"));
        all[5] = QStringLiteral("$(PelRes)/qualifiers/ppavix/p/plural.emf");
        all[7] = QStringLiteral("$(PelRes)/qualifiers/ppavix/p/past.emf");
        control->populate({entry(QStringLiteral("cat"), QString(), 0, {all, mainOnly(QStringLiteral("$(PelRes)/graphics/dog.svg"))})});
        control->selectKey(QStringLiteral("cat"));
        WPreviewPanel* panel = previewer()->panel(0);
        // Nothing is checked when an entry is shown.
        QCOMPARE(panel->chosenPosition(), int(WPreviewPanel::NoButton));
        // A click checks a position (and no other), a second click on it
        // unchecks it.
        panel->button(WPreviewPanel::Bottom)->click();
        QCOMPARE(panel->chosenPosition(), int(WPreviewPanel::Bottom));
        panel->button(checked == WPreviewPanel::NoButton ? int(WPreviewPanel::Bottom) : checked)->click();
        QCOMPARE(panel->chosenPosition(), checked);
        for (int position : WPreviewPanel::positions)
            QCOMPARE(panel->button(position)->isChecked(), position == checked);

        QTest::mouseClick(panel->clearButton(), Qt::LeftButton);

        QCOMPARE(partsOf(previewer()->entry()), parts);
        // The other symbol is untouched.
        QCOMPARE(mains().value(1), QStringLiteral("$(PelRes)/graphics/dog.svg"));
        QVERIFY(control->isEditModified());
        for (int position : WPreviewPanel::positions) {
            const bool cleared = checked == WPreviewPanel::NoButton || position == checked;
            if (cleared)
                QVERIFY2(panel->button(position)->icon().isNull(), qPrintable(QString::number(position)));
        }
        QCOMPARE(field("lineEditName"), QString());
        // Edit puts the cleared symbol on the entry.
        control->edit();
        QCOMPARE(partsOf(control->resourceData()->entry(QStringLiteral("cat")).second), parts);
    }

    // A qualifier picture from the designer goes to the position checked;
    // with none checked, or the main picture checked, it goes nowhere.
    void aQualifierPictureGoesToTheCheckedPosition_data()
    {
        QTest::addColumn<int>("checked");
        QTest::addColumn<int>("partIndex");
        QTest::newRow("bottom-right") << int(WPreviewPanel::BottomRight) << 6;
        QTest::newRow("top") << int(WPreviewPanel::Top) << 7;
        QTest::newRow("none") << int(WPreviewPanel::NoButton) << -1;
        QTest::newRow("centre") << int(WPreviewPanel::Centre) << -1;
    }

    void aQualifierPictureGoesToTheCheckedPosition()
    {
        QFETCH(int, checked);
        QFETCH(int, partIndex);
        WControlBrowser* control = m_window->wordlistControl();
        const QStringList before = mainOnly(QStringLiteral("$(PelRes)/graphics/cat.svg"));
        control->populate({entry(QStringLiteral("cat"), QString(), 0, {before})});
        control->selectKey(QStringLiteral("cat"));
        if (checked != WPreviewPanel::NoButton)
            previewer()->panel(0)->button(checked)->click();
        const QString plural = QStringLiteral("$(PelRes)/qualifiers/ppavix/p/plural.emf");
        previewer()->showGraphicByPath(QStringLiteral("plural.emf"), plural, WDesignerBrowser::Qualifiers);
        QStringList expected = before;
        if (partIndex >= 0)
            expected[partIndex] = plural;
        QCOMPARE(partsOf(previewer()->entry()), expected);
        QCOMPARE(control->isEditModified(), partIndex >= 0);
    }

    // A picture from outside the picture folders (the designer's "Custom
    // Graphic"): the file's kind, and the graphic type the entry then
    // carries (-1: refused, the entry unchanged).
    void aPictureFromElsewhereTravelsWithTheEntry_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("type");
        QTest::newRow("svg") << "sun.svg" << int(WWordlistGraphicAttachment::SVG);
        QTest::newRow("png") << "sun.png" << int(WWordlistGraphicAttachment::PNG);
        QTest::newRow("bmp, kept as png") << "sun.bmp" << int(WWordlistGraphicAttachment::PNG);
        QTest::newRow("damaged png") << "broken.png" << -1;
    }

    void aPictureFromElsewhereTravelsWithTheEntry()
    {
        QFETCH(QString, file);
        QFETCH(int, type);
        QTemporaryDir elsewhere;
        const QString path = elsewhere.filePath(file);
        if (file.endsWith(QLatin1String(".svg"))) {
            QVERIFY(writeAll(path, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
                                   "<rect width=\"8\" height=\"8\" fill=\"#fc0\"/></svg>"));
        } else if (type >= 0) {
            QImage sun(8, 8, QImage::Format_RGB32);
            sun.fill(Qt::yellow);
            QVERIFY(sun.save(path));
        } else {
            QVERIFY(writeAll(path, "\x89PNG but not really"));
        }
        m_window->resourceTabs()->setCurrentWidget(m_window->designer());
        previewer()->clean();
        WHoardlineUserEventManager* controller = WHoardlineManager::mgr()->controller();
        QString told;
        const bool warned = runAnswering<QMessageBox>(
            [&] { controller->showGraphicInPreviewer(file, path, WDesignerBrowser::Graphics); },
            pressButton(QMessageBox::Ok, &told));
        QCOMPARE(warned, type < 0);
        if (type < 0) {
            QVERIFY(told.contains(path));
            QCOMPARE(previewer()->entry().customGraphics().size(), qsizetype(0));
            QCOMPARE(partsOf(previewer()->entry()).at(0), QString());
            return;
        }
        const WWordlistEntry shown = previewer()->entry();
        QCOMPARE(shown.customGraphics().size(), qsizetype(1));
        const WWordlistGraphicAttachment& graphic = shown.customGraphics().first();
        QCOMPARE(int(graphic.type()), type);
        QVERIFY(!graphic.pixmap().isNull() || !graphic.picture().isNull());
        // The main picture refers to the graphic, not to the file.
        QCOMPARE(partsOf(shown).at(0), graphic.uuid().toString(QUuid::WithBraces));
        QCOMPARE(shown.word(), QStringLiteral("sun"));
        QVERIFY(!previewer()->panel(0)->button(WPreviewPanel::Centre)->icon().isNull());
        // Gone from its folder, the picture still shows.
        QVERIFY(QFile::remove(path));
        previewer()->showWordlistEntry(shown, QUuid::createUuid(), WResourcePreviewer::FromControl, QUuid());
        QVERIFY(!previewer()->panel(0)->button(WPreviewPanel::Centre)->icon().isNull());
    }

    // "Show colour" gives the entry's catalogue pictures their colour form
    // (and back when cleared); the user's own pictures stay; the box alone
    // is no change for Edit.
    void showColourSwitchesTheCataloguePictures_data()
    {
        QTest::addColumn<QString>("blackWhite");
        QTest::addColumn<QString>("colour");
        QTest::newRow("catalogue picture") << "$(PelRes)/graphics/cat.svg" << "$(PelRes)/graphics_co/cat.svg";
        QTest::newRow("qualifier") << "$(PelRes)/qualifiers/ppavix/p/plural.emf"
                                   << "$(PelRes)/qualifiers_co/ppavix/p/plural.emf";
        QTest::newRow("user's picture") << "$(MyPics1)/graphics/dog.png" << "$(MyPics1)/graphics/dog.png";
    }

    void showColourSwitchesTheCataloguePictures()
    {
        QFETCH(QString, blackWhite);
        QFETCH(QString, colour);
        WControlBrowser* control = m_window->wordlistControl();
        QStringList parts = mainOnly(blackWhite);
        parts[5] = blackWhite;
        control->populate({entry(QStringLiteral("cat"), QString(), 0, {parts})});
        control->selectKey(QStringLiteral("cat"));
        QCheckBox* box = previewer()->colourBox();
        box->setChecked(false);
        QStringList expected = parts;
        expected[0] = expected[5] = colour;
        box->setChecked(true);
        QCOMPARE(partsOf(previewer()->entry()), expected);
        QVERIFY(!control->isEditModified());
        box->setChecked(false);
        QCOMPARE(partsOf(previewer()->entry()), parts);
        QVERIFY(!control->isEditModified());
    }

    // The qualifier controls each interface language offers besides
    // plural, -er, past tense and -est.
    void qualifierControlsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("English") << "English_UK" << QStringList{};
        QTest::newRow("English, no region") << "English" << QStringList{};
        QTest::newRow("Dutch of Belgium") << "Dutch_BE" << QStringList{"checkBoxDiminutiveSmall"};
        QTest::newRow("Dutch") << "Dutch" << QStringList{"checkBoxDiminutiveSmall"};
        QTest::newRow("Swedish") << "Swedish" << QStringList{"checkBoxDemonstrative"};
        QTest::newRow("Polish") << "Polish" << QStringList{"comboBoxPerson"};
        QTest::newRow("Finnish") << "Finnish" << QStringList{"comboBoxPerson"};
        QTest::newRow("Spanish") << "Spanish"
                                 << QStringList{"checkBoxDiminutiveSmall", "checkBoxDiminutiveLarge", "comboBoxPerson"};
        QTest::newRow("any other") << "German" << QStringList{"checkBoxPerson"};
    }

    void qualifierControlsFollowTheLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, extra);
        const QStringList always = {"checkBoxPlural", "checkBoxEr", "checkBoxPastTense", "checkBoxEst"};
        QCOMPARE(WResourcePreviewer::qualifierControlsShown(locale), always + extra);
        // The window shows those of its own language, and no other.
        const QStringList own = WResourcePreviewer::qualifierControlsShown(parlancore::pcl->currentLocaleDialect());
        for (const char* name : {"checkBoxPlural", "checkBoxEr", "checkBoxPastTense", "checkBoxEst", "checkBoxPerson",
                                 "checkBoxDiminutiveSmall", "checkBoxDiminutiveLarge", "checkBoxDemonstrative",
                                 "comboBoxPerson"})
            QCOMPARE(previewer()->findChild<QWidget*>(QLatin1String(name))->isVisible(),
                     own.contains(QLatin1String(name)));
    }

    // The pronoun (person) pictures each interface language offers, by the
    // index of the previewer's person box; locale names compared without
    // case. Entry 0 is always "None" without a picture.
    void pronounTablesByLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("size");        // names offered; no table: "None" alone and no picture
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("picture");
        const QString q = QStringLiteral("$(PelRes)/qualifiers/ppavix/");
        QTest::newRow("English: none") << "English_UK" << 1 << 0 << "None" << QString();
        QTest::newRow("German: none") << "German" << 1 << 0 << "None" << QString();
        QTest::newRow("Italian: who from the graphics")
            << "Italian" << 9 << 5 << "3rd Person Singular 1" << "$(PelRes)/graphics/ppavix languages/who.emf";
        QTest::newRow("italian, small letters") << "italian" << 9 << 6 << "3rd Person Singular 2"
                                                << q + "$/3rd person s.emf";
        QTest::newRow("Czech: the person mark") << "Czech" << 9 << 5 << "3rd Person Singular 1" << q + "p/person.emf";
        QTest::newRow("Greek: it plural") << "Greek" << 9 << 8 << "3rd Person Plural 2" << q + "i/it plural.emf";
        QTest::newRow("Spanish: they") << "Spanish" << 9 << 7 << "3rd Person Plural 1" << q + "t/they.emf";
        QTest::newRow("Portuguese: None") << "Portuguese" << 9 << 0 << "None" << QString();
        QTest::newRow("Polish: I") << "POLISH" << 9 << 1 << "1st Person Singular" << q + "i/i.emf";
        QTest::newRow("Finnish: four persons") << "Finnish" << 5 << 4 << "2nd Person Plural" << q + "y/you plural.emf";
    }
    void pronounTablesByLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(int, size);
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, picture);
        QStringList names, paths;
        WHoardlineManager::pronounTableFor(locale, names, paths);
        QCOMPARE(names.size(), size);
        QCOMPARE(paths.size(), size == 1 ? 0 : size);
        QCOMPARE(names.value(index), name);
        QCOMPARE(paths.value(index), picture);
        // Italian and the others share the first four persons and "they".
        const auto q = [](const char* path) { return QStringLiteral("$(PelRes)/qualifiers/ppavix/") + QLatin1String(path); };
        if (size == 9) {
            QCOMPARE(paths.mid(1, 4), (QStringList{q("i/i.emf"), q("w/we.emf"), q("y/you.emf"), q("y/you plural.emf")}));
            QCOMPARE(paths.at(7), q("t/they.emf"));
        }
    }

    // Without a table of its language (this run's is English) the pronoun
    // lookup gives nothing, and the window offers no person box.
    void noPronounTableGivesNoPicture()
    {
        WHoardlineManager* manager = WHoardlineManager::mgr();
        QCOMPARE(manager->pronounQualifierNames(), QStringList{"None"});
        QCOMPARE(manager->pronounQualifierPaths(), QStringList());
        QString stored = QStringLiteral("kept"), file = QStringLiteral("kept");
        manager->pronounQualifier(false, 1, stored, file);
        QCOMPARE(stored, QStringLiteral("kept"));
        QCOMPARE(file, QStringLiteral("kept"));
        QVERIFY(!previewer()->findChild<QWidget*>(QStringLiteral("comboBoxPerson"))->isVisible());
    }

    // Each qualifier box puts its picture at its place of the current
    // symbol, and takes it away when cleared; boxes sharing a place replace
    // each other's picture there.
    void qualifierBoxesPutTheirPictures_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("partIndex");
        QTest::addColumn<QString>("picture");
        QTest::newRow("plural") << "checkBoxPlural" << 5 << "$(PelRes)/qualifiers/ppavix/p/plural.emf";
        QTest::newRow("past tense") << "checkBoxPastTense" << 7 << "$(PelRes)/qualifiers/ppavix/p/past tense.emf";
        QTest::newRow("person") << "checkBoxPerson" << 1 << "$(PelRes)/qualifiers/ppavix/p/person.emf";
        QTest::newRow("er") << "checkBoxEr" << 4 << "$(PelRes)/qualifiers/ppavix/e/er.emf";
        QTest::newRow("est") << "checkBoxEst" << 4 << "$(PelRes)/qualifiers/ppavix/e/est.emf";
        QTest::newRow("diminutive") << "checkBoxDiminutiveSmall" << 6 << "$(PelRes)/graphics/pellix pavix/s/small.emf";
        QTest::newRow("accreciative") << "checkBoxDiminutiveLarge" << 6 << "$(PelRes)/graphics/pellix pavix/b/big.emf";
        QTest::newRow("demonstrative") << "checkBoxDemonstrative" << 6 << "$(PelRes)/qualifiers/ppavix/t/the_rev.emf";
    }

    void qualifierBoxesPutTheirPictures()
    {
        QFETCH(QString, box);
        QFETCH(int, partIndex);
        QFETCH(QString, picture);
        WControlBrowser* control = m_window->wordlistControl();
        const QStringList before = mainOnly(QStringLiteral("$(PelRes)/graphics/cat.svg"));
        control->populate({entry(QStringLiteral("cat"), QString(), 0, {before, mainOnly(QStringLiteral("$(PelRes)/graphics/dog.svg"))})});
        control->selectKey(QStringLiteral("cat"));
        auto* check = previewer()->findChild<QCheckBox*>(box);
        QVERIFY(check);
        check->setChecked(true);
        QStringList expected = before;
        expected[partIndex] = picture;
        QCOMPARE(partsOf(previewer()->entry()), expected);
        QVERIFY(control->isEditModified());
        // Shown again, the entry's picture checks its box.
        const WWordlistEntry edited = previewer()->entry();
        previewer()->showWordlistEntry(edited, QUuid(), WResourcePreviewer::FromControl, QUuid());
        QVERIFY(check->isChecked());
        check->setChecked(false);
        QCOMPARE(partsOf(previewer()->entry()), before);
        // The second symbol is not touched.
        QCOMPARE(mains().value(1), QStringLiteral("$(PelRes)/graphics/dog.svg"));
    }

    // A change counts for Edit only on an entry shown from the wordlist
    // being edited: the same change to the copier's entry, or to a symbol
    // made afresh, leaves Edit as it was.
    void onlyTheEditedWordlistsEntryOffersItsChange_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("offered");
        QTest::newRow("wordlist being edited") << int(WResourcePreviewer::FromControl) << true;
        QTest::newRow("copier") << int(WResourcePreviewer::FromResourceBrowser) << false;
        QTest::newRow("none (made afresh)") << int(WResourcePreviewer::None) << false;
    }

    void onlyTheEditedWordlistsEntryOffersItsChange()
    {
        QFETCH(int, source);
        QFETCH(bool, offered);
        WControlBrowser* control = m_window->wordlistControl();
        const WWordlistEntry cat = entry(QStringLiteral("cat"), QString(), 0, {mainOnly(QStringLiteral("$(PelRes)/graphics/cat.svg"))});
        previewer()->showWordlistEntry(cat, QUuid(), source, QUuid());
        QVERIFY(!control->isEditModified());
        previewer()->qualifierBox(0)->click();
        QCOMPARE(control->isEditModified(), offered);
    }
};

PARLANCE_TEST(tst_ResourcePreviewer)
#include "tst_ResourcePreviewer.moc"
