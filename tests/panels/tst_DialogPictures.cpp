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

#include <QDir>
#include <QImage>
#include <QListWidget>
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

    void picture(QWidget& widget, const QString& name)
    {
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        const QPixmap shot = widget.grab();
        QVERIFY2(!shot.isNull(), qPrintable(name));
        QVERIFY2(shot.width() >= 100 && shot.height() >= 40, qPrintable(name));
        const QString folder = qEnvironmentVariable("PARLANCE_DIALOG_PICTURES");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            QVERIFY(shot.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
        }
        widget.hide();
    }

private slots:
    void dialogs()
    {
        WEditorServices services;
        WSubdocument doc(nullptr, nullptr, true);
        doc.setGeometry(0, 0, 2000, 400);
        doc.placeCursor(0, 0);
        doc.processStringInput(QStringLiteral("The cats sat on the mat."));
        doc.placeCursor(0, 3);
        {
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
        picture(page, QStringLiteral("page-setup"));
        WPageNavigationDialog navigation;
        navigation.setRange(12);
        picture(navigation, QStringLiteral("go-to-page"));
    }

    // The paragraph dialog's picture buttons show the word processor's own
    // pictures (they were blank: the program shipped none of them).
    void paragraphButtonsShowPictures_data()
    {
        QTest::addColumn<QString>("button");
        for (const char* name : {"leftAlignButton", "centreAlignButton", "rightAlignButton", "indentLessButton",
                                 "indentMoreButton", "leftWrapButton", "rightWrapButton", "leftGrAlignButton",
                                 "centreGrAlignButton", "rightGrAlignButton"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void paragraphButtonsShowPictures()
    {
        QFETCH(QString, button);
        WIconProvider icons(QStringLiteral(PARLANCE_SOURCE_DIR "/quillpage/data/img"), QString());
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
            bool painted = false;
            for (int y = 0; y < drawn.height() && !painted; ++y)
                for (int x = 0; x < drawn.width() && !painted; ++x)
                    painted = qAlpha(drawn.pixel(x, y)) > 0;
            QVERIFY(painted);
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
        speller.extraSpell() = QStringList{"teh", "wheather"};
        speller.extraSuggest() = QList<QStringList>{{"the"}, {"weather", "whether"}};
        WExtraSpellMgr suggestions(nullptr, &speller);
        picture(suggestions, QStringLiteral("spelling-suggestions"));
        WEditDictionaryDialog dictionary(nullptr, &speller);
        dictionary.listSpellings()->addItems({"parlance", "picword", "quillpage"});
        picture(dictionary, QStringLiteral("custom-dictionary"));

        WLocalWordlistStore local;
        for (const char* word : {"kitten", "puppy", "owlet"}) {
            WWordlistEntry e;
            e.setUuid(QUuid::createUuid());
            e.setWord(QLatin1String(word));
            local.addCustomWordlistEntry(e);
        }
        WSaveWordListChangesDialog save(nullptr, &local, nullptr);
        picture(save, QStringLiteral("save-wordlist-changes"));
    }

    void comboBoxes()
    {
        QToolBar bar;
        bar.setIconSize(QSize(24, 24));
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
        for (WBorderLayout::Position p : {WBorderLayout::South, WBorderLayout::West, WBorderLayout::North})
            environment.addStageWidget(p);
        WApplyToWidget chooser;
        chooser.initialise(&environment, true);
        picture(chooser, QStringLiteral("apply-to-chooser"));
    }
};

PARLANCE_TEST(tst_DialogPictures)
#include "tst_DialogPictures.moc"
