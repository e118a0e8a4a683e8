#include "WTestRegistry.h"

#include "Hoardline.h"
#include "HoardlineDialog.h"
#include "WModalAnswer.h"
#include "parlancore.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <QTest>

// The wordlist program's about box, opened from Help > About: program name
// and purpose, the library build line, the credits of the program and of
// the shipped picture sets (plain lines, or rich text for the languages
// whose translations write them so), the two pictures drawn, and the
// partner rows shown only as far as a translation fills them in.
class tst_HoardlineDialog : public QObject
{
    Q_OBJECT

    static const char* const partnerWidgets[5];

    // How many of the picture's sampled points are drawn.
    static int drawnPoints(const QLabel* label)
    {
        const QImage image = label->pixmap().toImage();
        int drawn = 0;
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                drawn += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        return drawn;
    }

private slots:
    void helpAboutShowsTheProgramItsBuildAndItsCredits()
    {
        Hoardline window;
        window.show();
        QAction* about = window.findChild<QAction*>(QStringLiteral("actionAbout"));
        QVERIFY(about);
        QString title, program, version, credits;
        QList<int> drawn;
        QStringList partnersShown;
        QVERIFY(runAnswering<HoardlineDialog>([about] { about->trigger(); },
                                              [&](HoardlineDialog& box) {
                                                  title = box.windowTitle();
                                                  program = box.findChild<QLabel*>("labelProgramInfo")->text();
                                                  version = box.findChild<QLabel*>("versionLabel")->text();
                                                  credits = box.findChild<QLabel*>("labelDevelopersInfo")->text();
                                                  for (const char* name : {"quillpageLogo", "pellixLogo"})
                                                      drawn << drawnPoints(box.findChild<QLabel*>(name));
                                                  for (const char* name : partnerWidgets)
                                                      if (!box.findChild<QWidget*>(name)->isHidden())
                                                          partnersShown << name;
                                                  box.accept();
                                              }));
        QCOMPARE(title, QStringLiteral("About Hoardline"));
        QCOMPARE(program, QCoreApplication::applicationName() + QStringLiteral(" - A Wordlist Managing Utility"));
        QCOMPARE(version, QStringLiteral("parlancore Release build %1.%2  %3")
                              .arg(parlancore::baseVersion(), parlancore::buildId(),
                                   QDate::currentDate().toString(Qt::TextDate)));
        QCOMPARE(credits, HoardlineDialog::credits(QStringLiteral("English_UK")));
        // Both pictures are there, drawn (an unreadable one leaves its label
        // empty).
        QCOMPARE(drawn.size(), 2);
        QVERIFY2(drawn.at(0) > 20 && drawn.at(1) > 20, qPrintable(QString::number(drawn.at(0))));
        QCOMPARE(partnersShown, QStringList());
    }

    // Every shipped picture set is credited with its licence, in the form
    // the interface language's translation writes.
    void creditsByLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("rich");
        QTest::newRow("English") << "English_UK" << false;
        QTest::newRow("Finnish") << "Finnish" << false;
        QTest::newRow("Portuguese") << "Portuguese" << false;
        QTest::newRow("Greek") << "Greek" << true;
        QTest::newRow("Italian") << "Italian" << true;
        QTest::newRow("Romanian") << "Romanian" << true;
        QTest::newRow("Czech") << "Czech" << true;
    }
    void creditsByLanguage()
    {
        QFETCH(QString, language);
        QFETCH(bool, rich);
        const QString credits = HoardlineDialog::credits(language);
        QCOMPARE(HoardlineDialog::richCredits(language), rich);
        const QStringList lines = credits.split(rich ? QStringLiteral("<br>") : QStringLiteral("\n"));
        QCOMPARE(lines.size(), 5);
        const QStringList sets{"Mulberry Symbols", "Twemoji pictures", "OpenMoji pictures", "Parlance pictures"};
        const QStringList licences{"CC BY-SA 4.0", "CC BY 4.0", "CC BY-SA 4.0", "Parlance developers"};
        for (int i = 0; i < sets.size(); ++i) {
            const QString& line = lines.at(i + 1);
            QVERIFY2(line.startsWith(rich ? "<b>" + sets.at(i) : sets.at(i)), qPrintable(line));
            QVERIFY2(line.contains(licences.at(i)), qPrintable(line));
        }
        for (const QString& line : lines) {
            // Plain lines: role, " : ", a tab, the name. Rich lines: no tab,
            // and "&" written so that it shows as itself.
            QCOMPARE(line.contains(QStringLiteral(" : \t")), !rich);
            if (rich)
                QVERIFY2(!line.contains(QRegularExpression(QStringLiteral("&(?!amp;)"))), qPrintable(line));
        }
        QVERIFY(credits.contains(rich ? QStringLiteral("Sofonia &amp; Justine") : QStringLiteral("Sofonia & Justine")));
    }

    // The partner rows follow what the translation filled in; the rule
    // per language is the suite's (the word processor's box shares it).
    void partnerRowsFollowTheTranslation_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("translated");
        QTest::addColumn<QStringList>("shown");
        const QStringList all{"Partner", "www.partner.example", "Team"};
        QTest::newRow("English, untranslated") << "English_UK" << QStringList{"UNUSED_1", "UNUSED_2", "UNUSED_3"}
                                               << QStringList();
        QTest::newRow("Finnish, web site") << "Finnish" << QStringList{"UNUSED_1", "www.fi.example", "UNUSED_3"}
                                          << QStringList{"partnersLine", "labelPartnersWeblinkInfo"};
        QTest::newRow("Brazilian, all") << "Brazilian" << all
                                        << QStringList{"partnersLogo", "partnersLine", "labelPartnersInfo",
                                                       "labelPartnersWeblinkInfo", "labelPartnersDevInfo"};
        QTest::newRow("Italian, all") << "Italian" << all << QStringList();
    }
    void partnerRowsFollowTheTranslation()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, translated);
        QFETCH(QStringList, shown);
        HoardlineDialog box;
        const char* const labels[] = {"labelPartnersInfo", "labelPartnersWeblinkInfo", "labelPartnersDevInfo"};
        for (int i = 0; i < 3; ++i)
            box.findChild<QLabel*>(labels[i])->setText(translated.at(i));
        box.showPartnerRows(QStringLiteral("Brazilian"));
        box.showPartnerRows(language);
        QStringList visible;
        for (const char* name : partnerWidgets)
            if (!box.findChild<QWidget*>(name)->isHidden())
                visible << name;
        QCOMPARE(visible, shown);
    }
};

const char* const tst_HoardlineDialog::partnerWidgets[5] = {"partnersLogo", "partnersLine", "labelPartnersInfo",
                                                             "labelPartnersWeblinkInfo", "labelPartnersDevInfo"};

PARLANCE_TEST(tst_HoardlineDialog)
#include "tst_HoardlineDialog.moc"
