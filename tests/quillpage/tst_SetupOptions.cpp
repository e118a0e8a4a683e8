/*
 * Drives a SetupOptions dialog through its widgets and compares it with the settings record held
 * by the user event manager. Qt Test calls init() before each test function and each data row, so
 * the values set there are restored although the record outlives every dialog. Values a dialog has
 * to show are stored before it is built; the test then changes widgets, ends with accept() or
 * reject(), and reads the record again. The _data functions supply rows that the test of the same
 * name picks up with QFETCH.
 */
#include "WTestRegistry.h"

#include "QtColorPicker.h"
#include "SetupOptions.h"
#include "WSettingsAndDefaults.h"
#include "WUserEventManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

namespace {
// Gives a reference to the shared record, not a copy, so what a test writes stays for later tests
// unless init() sets it again.
WSettingsAndDefaults& record()
{
    return WUserEventManager::mgr()->settings();
}
} // namespace

// The start-up preferences: what the dialog shows from the settings
// record, what OK writes back, and that Cancel writes nothing.
class tst_SetupOptions : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void symbolLineColoursAreIndependent();
    void marginsKeepTheirValue_data();
    void marginsKeepTheirValue();
    void changedMarginsAreRounded_data();
    void changedMarginsAreRounded();
    void cancelWritesNothing();
    void unknownPaperSizeWritesMinusOne();
    void languageDecidesTheExtraQualifiers();
    void speakAfterLetterOffWritesNoLetterSpeech();
    void localeLanguageIsWrittenAsUnknown();
};

// The two line colours differ so that a mix-up between the pickers shows. The unknown language
// makes the dialog start on the locale's language, and choice 1 is full symbolising.
void tst_SetupOptions::init()
{
    WSettingsAndDefaults& r = record();
    r.setSymbolLineColorDefault(QColor(Qt::black), true);
    r.setSymbolLineColorGridDefault(QColor(Qt::blue), true);
    r.setTopMargin(100, true);
    r.setBottomMargin(100, true);
    r.setLeftMargin(100, true);
    r.setRightMargin(100, true);
    r.setPaperShape(WSettingsAndDefaults::PaperA4, true);
    r.setLanguageDefault(WCml::UNKNOWN);
    r.setSymbolisationChoiceDefault(1, true);
}

void tst_SetupOptions::symbolLineColoursAreIndependent()
{
    SetupOptions dialog;
    QCOMPARE(dialog.setGraphicLineColor->currentColor(), QColor(Qt::black));
    QCOMPARE(dialog.setGraphicLineColorGrid->currentColor(), QColor(Qt::blue));
    // Choosing the document's colour leaves the stage's picker alone.
    dialog.setGraphicLineColor->setCurrentColor(QColor(Qt::red));
    QCOMPARE(dialog.setGraphicLineColorGrid->currentColor(), QColor(Qt::blue));
    dialog.setGraphicLineColorGrid->setCurrentColor(QColor(Qt::green));
    QCOMPARE(dialog.setGraphicLineColor->currentColor(), QColor(Qt::red));
    dialog.accept();
    QCOMPARE(record().symbolLineColor(), QColor(Qt::red));
    QCOMPARE(record().symbolLineColorGrid(), QColor(Qt::green));
}

// Margins are stored in tenths of a millimetre: 254 is one inch and 100 is one centimetre.
void tst_SetupOptions::marginsKeepTheirValue_data()
{
    QTest::addColumn<bool>("inches");
    QTest::addColumn<int>("stored");
    QTest::addColumn<double>("shown");
    QTest::newRow("one inch") << true << 254 << 1.0;
    QTest::newRow("half an inch") << true << 127 << 0.5;
    // 100 / 254 is 0.3937, shown as 0.39. Converting that back gives 99.06, so an untouched margin
    // must keep its stored 100 and not be recalculated from the box.
    QTest::newRow("one centimetre in inches") << true << 100 << 0.39;
    QTest::newRow("one centimetre") << false << 100 << 1.0;
    QTest::newRow("2.5 cm") << false << 250 << 2.5;
}

void tst_SetupOptions::marginsKeepTheirValue()
{
    QFETCH(bool, inches);
    QFETCH(int, stored);
    QFETCH(double, shown);
    record().setTopMargin(stored, true);
    record().setLeftMargin(stored, true);
    SetupOptions dialog;
    dialog.setMarginsInInches(inches);
    QCOMPARE(dialog.topMarginSpin->value(), shown);
    dialog.accept();
    QCOMPARE(record().topMargin(), stored);
    QCOMPARE(record().leftMargin(), stored);
}

void tst_SetupOptions::changedMarginsAreRounded_data()
{
    QTest::addColumn<bool>("inches");
    QTest::addColumn<double>("entered");
    QTest::addColumn<int>("stored");
    QTest::newRow("one inch") << true << 1.0 << 254;
    // Truncating 304.8 would give 304, while always rounding up would turn the next row's 25.4
    // into 26; together the rows require rounding to the nearest.
    QTest::newRow("1.2 inches") << true << 1.2 << 305; // 304.8
    QTest::newRow("0.1 inch") << true << 0.1 << 25;    // 25.4
    QTest::newRow("1.5 cm") << false << 1.5 << 150;
    QTest::newRow("zero") << true << 0.0 << 0;
}

void tst_SetupOptions::changedMarginsAreRounded()
{
    QFETCH(bool, inches);
    QFETCH(double, entered);
    QFETCH(int, stored);
    // 500 is none of the expected results, so a margin that was never written fails in every row.
    record().setBottomMargin(500, true);
    SetupOptions dialog;
    dialog.setMarginsInInches(inches);
    dialog.bottomMarginSpin->setValue(entered);
    dialog.accept();
    QCOMPARE(record().bottomMargin(), stored);
}

void tst_SetupOptions::cancelWritesNothing()
{
    {
        // The inner block destroys the dialog before the record is read, so a write made during
        // destruction would be caught too.
        SetupOptions dialog;
        dialog.useWordlistSymbolising->setChecked(true);
        dialog.setGraphicLineColor->setCurrentColor(QColor(Qt::yellow));
        dialog.topMarginSpin->setValue(7.0);
        dialog.reject();
    }
    QCOMPARE(record().symbolisationChoiceDefault(), 1);
    QCOMPARE(record().symbolLineColor(), QColor(Qt::black));
    QCOMPARE(record().topMargin(), 100);
    SetupOptions reopened;
    QVERIFY(reopened.useFullSymbolising->isChecked());
}

void tst_SetupOptions::unknownPaperSizeWritesMinusOne()
{
    SetupOptions dialog;
    QCOMPARE(dialog.paperSizeCombo->currentIndex(), 0);
    // Index -1 leaves a QComboBox with nothing selected, and accept() must store that as
    // PaperOther instead of keeping A4.
    dialog.paperSizeCombo->setCurrentIndex(-1);
    dialog.accept();
    QCOMPARE(record().paperShape(), WSettingsAndDefaults::PaperOther);
}

void tst_SetupOptions::languageDecidesTheExtraQualifiers()
{
    record().setLanguageDefault(WCml::Italian);
    SetupOptions dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.specifyLanguageRadioButton->isChecked());
    QCOMPARE(dialog.symbolisationLanguage(), WCml::Italian);
    QVERIFY(!dialog.groupQuals1Doc->isHidden());
    QVERIFY(!dialog.groupQuals2Doc->isHidden());
    QCOMPARE(dialog.groupQuals1Doc->title(), QStringLiteral("Show pronoun qualifiers document"));
    // Dutch: one pair, the diminutives.
    const int dutch = dialog.symbolisationLanguageComboBox->findData(int(WCml::Dutch));
    QVERIFY(dutch >= 0);
    dialog.symbolisationLanguageComboBox->setCurrentIndex(dutch);
    QCOMPARE(dialog.symbolisationLanguage(), WCml::Dutch);
    QVERIFY(dialog.groupQuals2Doc->isHidden());
    QCOMPARE(dialog.groupQuals1Doc->title(), QStringLiteral("Show diminutive qualifiers document"));
    // The first group served pronouns for Italian and now serves diminutives. With pronouns stored
    // as false, its Yes must reach only the diminutives setting.
    record().setShowPronounsDefault(false, true);
    dialog.showQuals1YesRadio->setChecked(true);
    dialog.accept();
    QVERIFY(record().showDiminutivesDefault());
    QVERIFY(!record().showPronounsDefault());
    QCOMPARE(record().languageDefault(), WCml::Dutch);
    QCOMPARE(SetupOptions::extraQualifiersFor(WCml::English_UK), SetupOptions::NoExtra);
    QCOMPARE(SetupOptions::extraQualifiersFor(WCml::Norwegian), SetupOptions::Demonstratives);
}

void tst_SetupOptions::speakAfterLetterOffWritesNoLetterSpeech()
{
    SetupOptions dialog;
    dialog.speakAfterLetterCheck->setChecked(false);
    // A kind of letter speech is still picked here, so the stored 0 has to come from the unchecked
    // box overriding the radio button.
    dialog.sampledSpeechLongVowelRadioBtn->setChecked(true);
    dialog.accept();
    QCOMPARE(int(record().sampledSpeechTypeDefault()), 0);
}

void tst_SetupOptions::localeLanguageIsWrittenAsUnknown()
{
    SetupOptions dialog;
    QVERIFY(dialog.localeLanguageRadioButton->isChecked());
    QVERIFY(!dialog.symbolisationLanguageComboBox->isEnabled());
    dialog.accept();
    // The stored value stays UNKNOWN rather than becoming the disabled box's current language.
    QCOMPARE(record().languageDefault(), WCml::UNKNOWN);
}

PARLANCE_TEST(tst_SetupOptions)
#include "tst_SetupOptions.moc"
