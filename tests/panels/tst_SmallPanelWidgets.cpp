/*
 * Checks a thumbnail size dialog, a tool bar font box and a file name widget. Every test function
 * builds its own widgets, so the tests share no state and need no order. Fixed mappings are read
 * from tables; the other tests drive a widget through its setters and look at its signals and
 * child widgets.
 */
#include "WTestRegistry.h"

#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "WGraphicBrowser.h"
#include "WSimpleFileWidget.h"
#include "WThumbnailSizeDialog.h"
#include "WToolBarFontComboBox.h"

class tst_SmallPanelWidgets : public QObject
{
    Q_OBJECT

private slots:
    void thumbnailSizeNames_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "Tiny";
        QTest::newRow("1") << 1 << "Small";
        QTest::newRow("2") << 2 << "Normal";
        QTest::newRow("3") << 3 << "Large";
        QTest::newRow("4") << 4 << "Extra Large";
        // A size without a name of its own falls back to the name of size 2.
        QTest::newRow("out of range") << 9 << "Normal";
    }
    void thumbnailSizeNames()
    {
        QFETCH(int, size);
        QFETCH(QString, name);
        WThumbnailSizeDialog dialog;
        // Called directly and not through the slider, whose range could cut the 9 down to a valid
        // size.
        dialog.updateLabel(size);
        QCOMPARE(dialog.indicator()->text(), name);
    }

    // Moving the slider resizes the browser's thumbnails at once; without a
    // browser only the slider moves.
    void sliderDrivesTheBrowser()
    {
        WGraphicBrowser browser;
        WThumbnailSizeDialog dialog(&browser);
        QSignalSpy sized(&browser, &WGraphicBrowser::itemDisplaySizeChanged);
        dialog.slider()->setValue(4);
        // Retried because the browser may be told only after setValue() has returned. The slider
        // must not start at 4, as an unchanged value emits nothing.
        QTRY_COMPARE(sized.size(), 1);
        QCOMPARE(browser.itemDisplaySize(), WGraphicBrowser::ExtraLarge);
        QCOMPARE(dialog.indicator()->text(), QString("Extra Large"));
        WThumbnailSizeDialog alone;
        alone.slider()->setValue(1);
        // Lets any delayed resizing run, so that a use of the absent browser would show here.
        QTest::qWait(10);
        QCOMPARE(alone.slider()->value(), 1);
    }

    void fontPointSizes_data()
    {
        QTest::addColumn<int>("iconHeight");
        QTest::addColumn<int>("points");
        // The points are no fixed share of the height: doubling 16 to 32 takes them from 6 to 13,
        // and 48 gives 21.
        QTest::newRow("16") << 16 << 6;
        QTest::newRow("24") << 24 << 9;
        QTest::newRow("32") << 32 << 13;
        QTest::newRow("48") << 48 << 21;
    }
    void fontPointSizes()
    {
        QFETCH(int, iconHeight);
        QFETCH(int, points);
        QCOMPARE(WToolBarFontComboBox::pointSizeFromIconSize(QSize(iconHeight, iconHeight)), points);
    }

    // On a tool bar the font follows the icon size; showing the face at the
    // cursor applies nothing.
    void fontComboOnAToolBar()
    {
        QToolBar bar;
        // Set before the box exists, so the first size checked must come from reading the bar, and
        // the second from following its change.
        bar.setIconSize(QSize(24, 24));
        auto* combo = new WToolBarFontComboBox(&bar);
        bar.addWidget(combo);
        bar.show();
        QCOMPARE(combo->font().pointSize(), 9);
        bar.setIconSize(QSize(32, 32));
        QCOMPARE(combo->font().pointSize(), 13);
        QSignalSpy chosen(combo, &WToolBarFontComboBox::fontFaceChosen);
        combo->updateCurrentFont(QFont().family());
        // A signal sent late would arrive during this wait and be counted below.
        QTest::qWait(10);
        QCOMPARE(chosen.size(), 0);
    }

    // Open mode: the name cannot be typed; save mode joins folder and name
    // as they are.
    void simpleFileWidget()
    {
        WSimpleFileWidget widget;
        QVERIFY(widget.nameEdit()->isReadOnly());
        widget.setType(WSimpleFileWidget::Save);
        QVERIFY(!widget.nameEdit()->isReadOnly());
        widget.nameEdit()->setText("abc");
        // No separator is added between the two: "X/" and "abc" give "X/abc", but "X" and "abc"
        // give "Xabc". The caller has to supply the closing slash.
        widget.setTargetDirectory("X/");
        QCOMPARE(widget.selectedFile(), QString("X/abc"));
        widget.setTargetDirectory("X");
        QCOMPARE(widget.selectedFile(), QString("Xabc"));
        // Without a name there is no selected file, even though the folder is still set.
        widget.nameEdit()->clear();
        QVERIFY(widget.selectedFile().isEmpty());

        QTemporaryDir dir;
        // Each QFile is closed at the end of its turn, leaving an empty file for the list to find.
        for (const char* name : {"a.wi", "b.wi", "c.txt"}) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        WSimpleFileWidget list;
        list.setTargetDirectory(dir.path());
        // Patterns are separated by spaces. "*.wi" matches two of the three files and "*.none"
        // matches nothing, hence the count of 2.
        list.setFileFilter("*.wi *.none");
        list.show();
        // The folder is read in the background, so the count is retried. It is taken below the
        // view's root, as that index stands for the folder.
        QTRY_COMPARE(list.model()->rowCount(list.listView()->rootIndex()), 2);
    }
};

PARLANCE_TEST(tst_SmallPanelWidgets)
#include "tst_SmallPanelWidgets.moc"
