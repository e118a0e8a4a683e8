/*
 * Each test slot builds a dialog together with the services or document it reads, then hands it to
 * picture(). That helper shows the widget, grabs it and passes the image to missingControls(),
 * which asks drawn() about the rectangle of each control. Faults are gathered into one message
 * that names the picture and every control concerned, so one run tells the whole story.
 * shownRows() is a separate check on lists that works from the view's geometry and not from
 * pixels. picture() hides the widget when it ends, so a slot that wants to look at the widget as
 * shown afterwards shows it again.
 */
#include "WStackStore.h"
#include "WSpeller.h"
#include "WTestRegistry.h"
#include "WEditorFixture.h"

#include "WApplyToWidget.h"
#include "WBasicParagraphDialog.h"
#include "WCursorKeeper.h"
#include "WEditDictionaryDialog.h"
#include "WEnvironment.h"
#include "WExtraSpellMgr.h"
#include "WHunSpeller.h"
#include "WIconProvider.h"
#include "WLanguageComboBox.h"
#include "WLeadingDialog.h"
#include "WLocalWordlistStore.h"
#include "WNumberOfTabs.h"
#include "WPageNavigationDialog.h"
#include "WPageSetupDlg.h"
#include "WSaveWordListChangesDialog.h"
#include "WServiceRegistry.h"
#include "WSubdocument.h"
#include "WToolBarFontSizeComboBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

// Every dialog of the text engine is built, laid out and painted at its
// form's size or larger. With PARLANCE_DIALOG_PICTURES set to a folder,
// each picture is saved there as PNG to be looked at.
class tst_DialogPictures : public QObject
{
    Q_OBJECT

    // Whether the picture's area shows more than one colour (something is
    // drawn there: text, a frame, a picture).
    static bool drawn(const QImage& image, const QRect& area)
    {
        // Clipping keeps pixel() within the image, and an area wholly outside it counts as not
        // drawn.
        const QRect inside = area.intersected(image.rect());
        if (inside.isEmpty())
            return false;
        // The top left pixel is the reference. The first pixel that differs ends the search, so
        // only a blank area is read to its end.
        const QRgb first = image.pixel(inside.topLeft());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (image.pixel(x, y) != first)
                    return true;
        return false;
    }
    // The controls a person reads or uses: each one shown lies wholly in
    // the picture, has room, and draws something. A control laid out off
    // the window, squeezed to nothing or left blank fails here.
    static QStringList missingControls(QWidget& window, const QImage& shot)
    {
        QStringList missing;
        const QList<QWidget*> all = window.findChildren<QWidget*>();
        for (QWidget* w : all) {
            // Labels are judged apart from the other controls because a label with neither text
            // nor pixmap rightly draws nothing. qobject_cast also accepts subclasses, so a
            // QToolButton is caught as a QAbstractButton.
            const auto* label = qobject_cast<QLabel*>(w);
            const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)
                                 || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QLineEdit*>(w)
                                 || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTabBar*>(w)
                                 || qobject_cast<QGroupBox*>(w)
                                 || (label && (!label->text().trimmed().isEmpty() || !label->pixmap().isNull()));
            // Controls on the tab pages that are not current are hidden and drop out here. A
            // tabbed dialog therefore needs one picture for each page to have all its controls
            // checked.
            if (!control || !w->isVisibleTo(&window))
                continue;
            // The control's own origin is mapped to the window's, because its position is
            // otherwise relative to its direct parent.
            const QRect area(w->mapTo(&window, QPoint(0, 0)), w->size());
            const QString name = QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()),
                                                                   w->objectName());
            // The tests form a chain, so a control is reported once, for the first thing that
            // fails. A control of 3 by 20 has no room, while one of 4 by 4 goes on to the next
            // test. The bounds test comes before drawn(), which would clip a control that sticks
            // out and could then accept it on its visible part.
            if (area.width() < 4 || area.height() < 4)
                missing << name + QStringLiteral(" has no room");
            else if (!shot.rect().contains(area))
                missing << name + QStringLiteral(" lies outside the window");
            else if (!drawn(shot, area))
                missing << name + QStringLiteral(" draws nothing");
        }
        return missing;
    }

    // The window painted as it shows, with every control it holds there
    // (the picture, for further checks, into shotOut).
    void picture(QWidget& widget, const QString& name, QImage* shotOut = nullptr)
    {
        // A failed check returns from this helper only: the calling slot goes on with its next
        // statement, and shotOut is left as it was.
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        const QPixmap shot = widget.grab();
        QVERIFY2(!shot.isNull(), qPrintable(name));
        // comboBoxes() asks for a bar of 400 by 40, which just meets the height limit, so raising
        // the limit affects that test first.
        QVERIFY2(shot.width() >= 100 && shot.height() >= 40, qPrintable(name));
        // The grabbed pixmap is measured in device pixels and the widget in logical ones. At a
        // ratio of 2, a widget of 400 by 300 must give a picture of 800 by 600.
        QCOMPARE(shot.size(), widget.size() * shot.devicePixelRatio());
        const QImage image = shot.toImage();
        const QStringList missing = missingControls(widget, image);
        QVERIFY2(missing.isEmpty(), qPrintable(name + QStringLiteral(": ") + missing.join(QStringLiteral("; "))));
        // An unset variable reads as an empty string and nothing is written. Saving comes after
        // the checks, so the folder receives only pictures that passed them.
        const QString folder = qEnvironmentVariable("PARLANCE_DIALOG_PICTURES");
        if (!folder.isEmpty()) {
            // mkpath() creates missing parent folders too and also succeeds when the folder is
            // already there.
            QDir().mkpath(folder);
            QVERIFY(shot.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
        }
        if (shotOut)
            *shotOut = image;
        widget.hide();
    }
    // The rows of a list as they show: every one inside the list's view.
    static QStringList shownRows(QAbstractItemView* view)
    {
        // A missing view or model gives an empty list, so the caller's comparison fails with a
        // message instead of the test crashing.
        QStringList rows;
        if (!view || !view->model())
            return rows;
        // Only top-level rows and their first column are read.
        for (int r = 0; r < view->model()->rowCount(); ++r) {
            const QModelIndex index = view->model()->index(r, 0);
            // visualRect() is in viewport coordinates, like the viewport's rect(). The whole row
            // must fit, so a row cut off at the bottom edge is left out.
            if (view->viewport()->rect().contains(view->visualRect(index)))
                rows << index.data().toString();
        }
        return rows;
    }

private slots:
    void dialogs()
    {
        // Declared first, the services are destroyed last and outlive the document and the dialogs
        // built below.
        WEditorServices services;
        WSubdocument doc(nullptr, nullptr, true);
        doc.setGeometry(0, 0, 2000, 400);
        doc.placeCursor(0, 0);
        doc.processStringInput(QStringLiteral("The cats sat on the mat."));
        // The cursor is put inside the typed sentence because the leading and tabs dialogs below
        // are given the cursor keeper's current position.
        doc.placeCursor(0, 3);
        {
            // The inner block ends this dialog's life before the next dialogs are made.
            WBasicParagraphDialog dialog;
            dialog.checkTabButtons(4);
            picture(dialog, QStringLiteral("paragraph-text"));
            dialog.tabWidget->setCurrentIndex(1);
            picture(dialog, QStringLiteral("paragraph-tabs"));
            dialog.tabWidget->setCurrentIndex(2);
            picture(dialog, QStringLiteral("paragraph-graphics"));
            dialog.cancelButton->click();
        }
        WLeadingDialog leading(&doc, doc.listParagraphs().value(0), WCursorKeeper::current()->cursorPosition());
        picture(leading, QStringLiteral("leading"));
        WNumberOfTabs tabs(&doc, doc.listParagraphs().value(0), WCursorKeeper::current()->cursorPosition());
        picture(tabs, QStringLiteral("number-of-tabs"));
        WPageSetupDlg page;
        page.setTopMargin(200);
        page.setBottomMargin(200);
        page.setLeftMargin(250);
        page.setRightMargin(250);
        page.setPaperOrientation(2);
        page.setBgColor(QColor(255, 255, 230));
        QImage pageShot;
        picture(page, QStringLiteral("page-setup"), &pageShot);
        // The paper's colour shows in the dialog.
        bool paper = false;
        // Both loop conditions test the flag, so the scan stops at the first exact match. If
        // picture() failed, the image is still null, its height is 0 and the check below fails
        // too.
        for (int y = 0; y < pageShot.height() && !paper; ++y)
            for (int x = 0; x < pageShot.width() && !paper; ++x)
                paper = QColor(pageShot.pixel(x, y)) == QColor(255, 255, 230);
        QVERIFY2(paper, "the paper colour shows nowhere");
        WPageNavigationDialog navigation;
        navigation.setRange(12);
        picture(navigation, QStringLiteral("go-to-page"));
    }

    // The paragraph dialog's picture buttons show the word processor's own
    // pictures (they were blank: the program shipped none of them).
    void paragraphButtonsShowPictures_data()
    {
        QTest::addColumn<QString>("button");
        // Each button name is both the row's tag and its data, so a failure names the button. The
        // names are object names, looked up again with findChild().
        for (const char* name : {"leftAlignButton", "centreAlignButton", "rightAlignButton", "indentLessButton",
                                 "indentMoreButton", "leftWrapButton", "rightWrapButton", "leftGrAlignButton",
                                 "centreGrAlignButton", "rightGrAlignButton"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void paragraphButtonsShowPictures()
    {
        QFETCH(QString, button);
        WIconProvider icons(QStringLiteral(PARLANCE_SOURCE_DIR "/quillpage/data/img"), QString());
        // The registry is given the address of a local object. It is provided before the dialog is
        // built and withdrawn after the dialog's block has ended, while the provider still exists.
        WServiceRegistry::provide<WIconProvider>(&icons);
        WEditorServices services;
        WSubdocument doc(nullptr, nullptr, true);
        doc.placeCursor(0, 0);
        doc.processStringInput(QStringLiteral("The cats sat."));
        doc.placeCursor(0, 3);
        {
            WBasicParagraphDialog dialog;
            const auto* tool = dialog.findChild<QToolButton*>(button);
            QVERIFY(tool);
            QVERIFY(!tool->icon().isNull());
            // Something is drawn, not a transparent square.
            const QImage drawn = tool->icon().pixmap(tool->iconSize()).toImage();
            // A non-null icon can still render fully transparent, so at least one pixel with some
            // opacity is asked for.
            bool painted = false;
            for (int y = 0; y < drawn.height() && !painted; ++y)
                for (int x = 0; x < drawn.width() && !painted; ++x)
                    painted = qAlpha(drawn.pixel(x, y)) > 0;
            QVERIFY(painted);
            // The dialog is the same for all ten rows, so one row is enough to take the two
            // pictures.
            if (button == QLatin1String("leftAlignButton")) {
                picture(dialog, QStringLiteral("paragraph-text-pictures"));
                dialog.tabWidget->setCurrentIndex(2);
                picture(dialog, QStringLiteral("paragraph-graphics-pictures"));
            }
            dialog.cancelButton->click();
        }
        WServiceRegistry::withdraw<WIconProvider>(&icons);
    }

    void spellingAndWordlistDialogs()
    {
        WHunSpeller speller;
        // The two lists are filled in step: "teh" goes with "the", and "wheather" with "weather"
        // and "whether". This is done before the manager is built on the speller.
        speller.extraSpell() = QStringList{"teh", "wheather"};
        speller.extraSuggest() = QList<QStringList>{{"the"}, {"weather", "whether"}};
        WExtraSpellMgr suggestions(nullptr, &speller);
        picture(suggestions, QStringLiteral("spelling-suggestions"));
        // The misspellings it keeps are listed, each in view.
        QStringList listed;
        // The rows of all item views are pooled, so the test does not depend on which view holds
        // the misspellings. Further rows, such as suggestions, do no harm because only the
        // presence of the two words is checked.
        for (QAbstractItemView* view : suggestions.findChildren<QAbstractItemView*>())
            listed += shownRows(view);
        for (const char* word : {"teh", "wheather"})
            QVERIFY2(listed.contains(QLatin1String(word)), qPrintable(listed.join(',')));
        WEditDictionaryDialog dictionary(nullptr, &speller);
        dictionary.listSpellings()->addItems({"parlance", "picword", "quillpage"});
        // The rows' rectangles are read before picture() runs, so the dialog is shown here first.
        // The comparison is exact, in both content and order.
        dictionary.show();
        QCOMPARE(shownRows(dictionary.listSpellings()), QStringList({"parlance", "picword", "quillpage"}));
        picture(dictionary, QStringLiteral("custom-dictionary"));

        WLocalWordlistStore local;
        for (const char* word : {"kitten", "puppy", "owlet"}) {
            WWordlistEntry e;
            // Each entry gets its own fresh identifier, so the three words are separate entries.
            e.setUuid(QUuid::createUuid());
            e.setWord(QLatin1String(word));
            local.addCustomWordlistEntry(e);
        }
        WSaveWordListChangesDialog save(nullptr, &local, nullptr);
        picture(save, QStringLiteral("save-wordlist-changes"));
        // The changed words are listed, each in view.
        QStringList changed;
        // picture() has hidden the dialog, so it is shown again before its rows are measured.
        save.show();
        for (QAbstractItemView* view : save.findChildren<QAbstractItemView*>())
            changed += shownRows(view);
        // The words are looked for inside the joined text, so a row may carry other text around
        // its word. The spelling list above needs a row equal to the word.
        for (const char* word : {"kitten", "puppy", "owlet"})
            QVERIFY2(changed.join(',').contains(QLatin1String(word)), qPrintable(changed.join(',')));
    }

    void comboBoxes()
    {
        QToolBar bar;
        bar.setIconSize(QSize(24, 24));
        // The bar takes ownership of the boxes added to it, so they are deleted with it.
        bar.addWidget(new WToolBarFontSizeComboBox(&bar));
        bar.addWidget(new WLanguageComboBox(&bar, WLanguageComboBox::IncludeAll));
        bar.resize(400, 40);
        picture(bar, QStringLiteral("tool-bar-boxes"));
    }

    // In design mode, with stages south, west and north.
    void applyToChooser()
    {
        WEditorServices services;
        WEnvironment environment(false);
        environment.resize(1000, 700);
        // The stages are added before the chooser is initialised from the environment, so they are
        // there for it to find.
        for (WBorderLayout::Position p : {WBorderLayout::South, WBorderLayout::West, WBorderLayout::North})
            environment.addStageWidget(p);
        WApplyToWidget chooser;
        chooser.initialise(&environment, true);
        picture(chooser, QStringLiteral("apply-to-chooser"));
    }
};

// The class is declared in a source file, so the generated moc code has to be included after its
// full definition.
PARLANCE_TEST(tst_DialogPictures)
#include "tst_DialogPictures.moc"
