/*
 * Tests the about box in two ways. The first tests build the dialog without showing it and look up
 * its labels by object name, so renaming a widget breaks them. The last test leaves the dialog out
 * and asks WAboutPartnerRows directly which widgets a language and its three partner texts would
 * show, which allows languages to be tried without loading a translation.
 */
#include "WTestRegistry.h"

#include "AboutDialog.h"
#include "WAboutPartnerRows.h"
#include "parlancore.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>

// The about box: its version line, and the partner section that only some
// interface languages show, and only when translated.
class tst_AboutDialog : public QObject
{
    Q_OBJECT

private slots:
    void versionLine()
    {
        QCOMPARE(AboutDialog::versionText("2.1", "1234"), QStringLiteral("Release version 2.1.1234"));
        AboutDialog about;
        QCOMPARE(about.findChild<QLabel*>("versionLabel")->text(),
                 AboutDialog::versionText(parlancore::baseVersion(), parlancore::buildId()));
        QCOMPARE(about.windowTitle(), QStringLiteral("About Quillpage"));
    }

    // What the box shows: the copyright sign itself (it showed "&copy;"),
    // and the two pictures drawn in their frames (the cover's was empty).
    void noticeAndPictures()
    {
        AboutDialog about;
        const QString notice = about.findChild<QLabel*>("labelNotice")->text();
        // The sign is checked as a character, and the next line rules out any ampersand, so an
        // entity left undecoded anywhere in the notice fails too.
        QVERIFY2(notice.startsWith(QStringLiteral("Copyright \u00a9 ")), qPrintable(notice));
        QVERIFY2(!notice.contains(QLatin1Char('&')), qPrintable(notice));
        for (const char* name : {"quillpageLogo", "pellixLogo"}) {
            const QLabel* label = about.findChild<QLabel*>(name);
            QVERIFY2(label, name);
            const QPixmap pixmap = label->pixmap();
            QVERIFY2(!pixmap.isNull(), name);
            const QImage image = pixmap.toImage();
            int drawn = 0;
            // Every fourth pixel in both directions is sampled: a picture of 100 by 100 gives 625
            // samples, of which at least 21 must not be fully transparent. This tells a drawn
            // picture from a pixmap that exists but is blank.
            for (int y = 0; y < image.height(); y += 4)
                for (int x = 0; x < image.width(); x += 4)
                    drawn += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
            QVERIFY2(drawn > 20, name);
        }
    }

    // Untranslated (English) the whole partner section stays hidden.
    void partnerSectionHiddenInEnglish()
    {
        AboutDialog about;
        for (const char* name : {"partnersLogo", "partnersLine", "labelPartnersInfo", "labelPartnersWeblinkInfo",
                                 "labelPartnersDevInfo"}) {
            QWidget* w = about.findChild<QWidget*>(name);
            QVERIFY2(w, name);
            // The dialog is never shown, so isVisible() would be false for every child. isHidden()
            // is true only for widgets that were hidden explicitly, or not yet shown windows, and
            // so tells the section apart from the rest.
            QVERIFY2(w->isHidden(), name);
        }
    }

    void partnerSectionByLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("translated"); // the partner texts as the translation gives them
        QTest::addColumn<QStringList>("shown");

        // The UNUSED texts stand for a missing translation. The three places are, in order, the
        // partner information, the web link and the developers.
        const QStringList none{"UNUSED_1", "UNUSED_2", "UNUSED_3"};
        const QStringList all{"Partner", "www.partner.example", "Team"};
        QTest::newRow("English, translated") << "English_UK" << all << QStringList();
        // For Finnish the web link alone is enough; the line above the section comes with it,
        // while the logo stays away.
        QTest::newRow("Finnish, web link") << "Finnish" << QStringList{"UNUSED_1", "www.fi.example", "UNUSED_3"}
                                          << QStringList{"partnersLine", "labelPartnersWeblinkInfo"};
        QTest::newRow("Finnish, none") << "Finnish" << none << QStringList();
        QTest::newRow("Greek, both") << "Greek" << all
                                     << QStringList{"partnersLine", "labelPartnersWeblinkInfo", "labelPartnersDevInfo"};
        // Greek needs both the web link and the developers. With one of them missing nothing is
        // shown, not even the text that is translated.
        QTest::newRow("Greek, developers missing")
            << "Greek" << QStringList{"Partner", "www.gr.example", "UNUSED_3"} << QStringList();
        QTest::newRow("Brazilian, all") << "Brazilian" << all
                                        << QStringList{"partnersLogo", "partnersLine", "labelPartnersInfo",
                                                       "labelPartnersWeblinkInfo", "labelPartnersDevInfo"};
        // Here two of three texts are translated and still nothing appears, unlike the Czech row
        // below, where the developers' text suffices by itself.
        QTest::newRow("Portuguese, one missing")
            << "Portuguese" << QStringList{"UNUSED_1", "www.pt.example", "Team"} << QStringList();
        QTest::newRow("Czech, developers") << "Czech" << QStringList{"UNUSED_1", "UNUSED_2", "Team"}
                                          << QStringList{"partnersLine", "labelPartnersDevInfo"};
        // Complete texts do not help a language that has no partner section.
        QTest::newRow("Dutch never") << "Dutch" << all << QStringList();
    }
    void partnerSectionByLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, translated);
        QFETCH(QStringList, shown);
        // The lists are compared with their order, so the names must come back in the order the
        // rows give them.
        QCOMPARE(WAboutPartnerRows::shown(language, translated.at(0), translated.at(1), translated.at(2)), shown);
    }
};

PARLANCE_TEST(tst_AboutDialog)
#include "tst_AboutDialog.moc"
