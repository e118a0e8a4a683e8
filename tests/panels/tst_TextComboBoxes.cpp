/*
 * Checks the language chooser and the tool bar boxes for font size and font name, mostly without a
 * document behind them. The tests build a box, drive it through its setters, its line edit or a
 * tool bar's icon size, and compare the items, the current choice and the signals counted by a
 * QSignalSpy. Each spy is created before the action it watches, since it records only what is
 * emitted afterwards.
 */
#include "WTestRegistry.h"

#include "WFontComboBox.h"
#include "WLanguageComboBox.h"
#include "WToolBarFontSizeComboBox.h"
#include "WToolBarWidgetRegistry.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

// The language chooser and the tool bars' font boxes.
class tst_TextComboBoxes : public QObject
{
    Q_OBJECT

private slots:
    void languageLists_data()
    {
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("none") << 0 << 21 << int(WCml::English_AU) << int(WCml::English_CA);
        QTest::newRow("all") << int(WLanguageComboBox::IncludeAll) << 22 << int(WCml::ALL) << int(WCml::English_CA);
        // Each option adds one entry to the plain 21: ALL goes to the front, and with the other
        // two the list reaches 24 and ends with DISABLED.
        QTest::newRow("every option")
            << int(WLanguageComboBox::IncludeAll | WLanguageComboBox::IncludeUnknown | WLanguageComboBox::IncludeDisabled)
            << 24 << int(WCml::ALL) << int(WCml::DISABLED);
    }
    void languageLists()
    {
        QFETCH(int, options);
        QFETCH(int, count);
        QFETCH(int, first);
        QFETCH(int, last);
        WLanguageComboBox box(nullptr, WLanguageComboBox::Options(options));
        QCOMPARE(box.count(), count);
        QCOMPARE(box.itemData(0).toInt(), first);
        QCOMPARE(box.itemData(box.count() - 1).toInt(), last);
        // These two languages are left out whatever the options are, so findData() gives -1 in
        // each row.
        QCOMPARE(box.findData(int(WCml::Turkish)), -1);
        QCOMPARE(box.findData(int(WCml::Norwegian_NN)), -1);
    }

    void languageChoice()
    {
        WLanguageComboBox box(nullptr, WLanguageComboBox::IncludeDisabled);
        QSignalSpy changed(&box, &WLanguageComboBox::languageChanged);
        box.setSelectedLanguage(WCml::French);
        QCOMPARE(box.selectedLanguage(), WCml::French);
        QCOMPARE(changed.size(), 1);
        // A language that is not in the list leaves the earlier choice standing.
        box.setSelectedLanguage(WCml::Turkish);
        QCOMPARE(box.selectedLanguage(), WCml::French);
        // langId() is given a display text, with spaces for underscores, and returns the
        // identifier; an unknown text gives UNKNOWN.
        QCOMPARE(box.langId(WCml::translatedLanguageString(WCml::English_UK).replace('_', ' ')),
                 QStringLiteral("English_UK"));
        QCOMPARE(box.langId(QStringLiteral("Klingon")), QStringLiteral("UNKNOWN"));
        QCOMPARE(box.itemText(box.count() - 1), QStringLiteral("DISABLED"));
        // Changing the options refills the box: without DISABLED the 22 entries drop to 21.
        box.setOptions(WLanguageComboBox::Options());
        QCOMPARE(box.count(), 21);
    }

    // A typed size outside the list is applied but not added; the validator
    // refuses 1 and 1001; choosing from the list applies once.
    void sizeBoxAppliesTypedAndChosenSizes()
    {
        QToolBar bar;
        auto* box = qobject_cast<WToolBarFontSizeComboBox*>(
            WToolBarWidgetRegistry::createWidget(QStringLiteral("WToolBarFontSizeComboBox"), &bar));
        QVERIFY(box);
        QCOMPARE(box->count(), 16);
        // The signal is named as a string, so it is looked up at run time; a changed signature
        // would still compile but leave the spy empty.
        QSignalSpy applied(box, SIGNAL(currentIndexChanged(QString)));
        // validate() takes both arguments by reference and may change them, so they have to be
        // variables.
        int pos = 0;
        QString text = QStringLiteral("1001");
        QVERIFY(box->validator()->validate(text, pos) != QValidator::Acceptable);
        text = QStringLiteral("1");
        QVERIFY(box->validator()->validate(text, pos) != QValidator::Acceptable);
        text = QStringLiteral("13");
        QCOMPARE(box->validator()->validate(text, pos), QValidator::Acceptable);

        box->lineEdit()->setText(QStringLiteral("13"));
        // setText() clears the line edit's modified flag, so it is set by hand to make the text
        // look typed.
        box->lineEdit()->setModified(true);
        emit box->lineEdit()->editingFinished();
        QCOMPARE(applied.size(), 1);
        QCOMPARE(applied.at(0).at(0).toString(), QStringLiteral("13"));
        QCOMPARE(box->count(), 16);
        // Leaving the edit again without typing applies nothing more.
        emit box->lineEdit()->editingFinished();
        QCOMPARE(applied.size(), 1);

        // Choosing from the list is simulated by calling the slot directly; it must apply the size
        // once, making two in total.
        box->selectedItem(QStringLiteral("72"));
        QCOMPARE(applied.size(), 2);
        QCOMPARE(applied.at(1).at(0).toString(), QStringLiteral("72"));
        delete box;
    }

    void sizeBoxFontFollowsIconSize_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("points");
        QTest::newRow("24 pixels") << 24 << 9;
        QTest::newRow("16 pixels") << 16 << 6;
        QTest::newRow("40 pixels") << 40 << 17;
    }
    void sizeBoxFontFollowsIconSize()
    {
        QFETCH(int, icon);
        QFETCH(int, points);
        QToolBar bar;
        WToolBarFontSizeComboBox box(&bar);
        // The icon size changes after the box is built, so the box has to follow its tool bar and
        // not just read the size once.
        bar.setIconSize(QSize(icon, icon));
        QCOMPARE(box.font().pointSize(), points);
    }

    void storedSizesInPoints()
    {
        QCOMPARE(WToolBarFontSizeComboBox::pointsFromStoredSize(1000), 19);
        QCOMPARE(WToolBarFontSizeComboBox::pointsFromStoredSize(635), 12);
        // Without a text cursor nothing is shown, and nothing is applied.
        WToolBarFontSizeComboBox box;
        QSignalSpy applied(&box, SIGNAL(currentIndexChanged(QString)));
        const QString before = box.currentText();
        // The spy and the saved text together show that the call neither alters the display nor
        // emits a change.
        box.setCurrentSize(1000);
        QCOMPARE(box.currentText(), before);
        QCOMPARE(applied.size(), 0);
    }

    void fontBox()
    {
        WFontComboBox box;
        QVERIFY(!box.isEditable());
        QCOMPARE(box.focusPolicy(), Qt::NoFocus);
        // With a null argument the box disables itself.
        box.updateActions(nullptr);
        QVERIFY(!box.isEnabled());
        const int index = box.findText(QStringLiteral("DejaVu Sans"));
        // The checks above need no particular font and have already run; only the choice by name
        // is skipped.
        if (index < 0)
            QSKIP("DejaVu Sans is not installed.");
        // The box is still disabled at this point, and setting the font from code must work all
        // the same.
        box.setCurrentFont(QStringLiteral("DejaVu Sans"));
        QCOMPARE(box.currentIndex(), index);
    }
};

PARLANCE_TEST(tst_TextComboBoxes)
#include "tst_TextComboBoxes.moc"
