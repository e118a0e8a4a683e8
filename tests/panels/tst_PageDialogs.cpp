#include "WTestRegistry.h"

#include "WPageNavigationDialog.h"
#include "WPageSetupDlg.h"
#include "WSettingsAndDefaults.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QSpinBox>
#include <QTest>

namespace {
// The unit of a US English or another system locale, whatever the machine's.
class WPageSetupInUnit : public WPageSetupDlg
{
public:
    explicit WPageSetupInUnit(bool inches) : m_inches(inches) {}

protected:
    bool usesInches() const override { return m_inches; }

private:
    bool m_inches;
};
} // namespace

// Page setup margins in the unit of the system locale, and the page
// navigation dialog.
class tst_PageDialogs : public QObject
{
    Q_OBJECT
private slots:

    // A margin comes back as it was set, in either unit, however often the
    // dialog is opened and accepted (US units used to grow by one tenth of
    // a millimetre at every OK: 200 became 201).
    void marginsRoundTrip_data()
    {
        QTest::addColumn<bool>("inches");
        QTest::addColumn<int>("margin");
        QTest::addColumn<double>("shown");
        QTest::addColumn<QString>("title");
        const bool uk = false;
        const bool us = true;
        QTest::newRow("centimetres") << uk << 200 << 2.00 << "Margins in cm";
        QTest::newRow("centimetres, odd") << uk << 127 << 1.27 << "Margins in cm";
        QTest::newRow("inches") << us << 200 << 0.79 << "Margins in inches";
        QTest::newRow("inches, one inch") << us << 254 << 1.00 << "Margins in inches";
        QTest::newRow("inches, zero") << us << 0 << 0.0 << "Margins in inches";
    }
    void marginsRoundTrip()
    {
        QFETCH(bool, inches);
        QFETCH(int, margin);
        QFETCH(double, shown);
        QFETCH(QString, title);
        int value = margin;
        for (int round = 0; round < 5; ++round) {
            WPageSetupInUnit dialog(inches);
            dialog.setTopMargin(value);
            QCOMPARE(dialog.findChild<QGroupBox*>(QStringLiteral("groupBox_21"))->title(), title);
            dialog.setBottomMargin(value);
            dialog.setLeftMargin(value);
            dialog.setRightMargin(value);
            QCOMPARE(dialog.findChild<QDoubleSpinBox*>(QStringLiteral("topMarginSpin"))->value(), shown);
            value = dialog.topMargin();
            QCOMPARE(dialog.bottomMargin(), value);
            QCOMPARE(dialog.leftMargin(), value);
            QCOMPARE(dialog.rightMargin(), value);
        }
        QCOMPARE(value, margin);
    }

    // A figure the user typed becomes the nearest tenth of a millimetre.
    void typedMargins_data()
    {
        QTest::addColumn<bool>("inches");
        QTest::addColumn<double>("typed");
        QTest::addColumn<int>("margin");
        QTest::newRow("centimetres") << false << 2.5 << 250;
        QTest::newRow("inches") << true << 0.8 << 203;
        QTest::newRow("inches, 0.75 typed over 200") << true << 0.75 << 191;
    }
    void typedMargins()
    {
        QFETCH(bool, inches);
        QFETCH(double, typed);
        QFETCH(int, margin);
        WPageSetupInUnit dialog(inches);
        dialog.setTopMargin(200);
        dialog.findChild<QDoubleSpinBox*>(QStringLiteral("topMarginSpin"))->setValue(typed);
        QCOMPARE(dialog.topMargin(), margin);
    }

    void orientationAndColour()
    {
        WPageSetupDlg dialog;
        QCOMPARE(dialog.paperOrientation(), 2);
        dialog.setPaperOrientation(1);
        QCOMPARE(dialog.paperOrientation(), 1);
        dialog.setPaperOrientation(2);
        QCOMPARE(dialog.paperOrientation(), 2);
        dialog.setBgColor(QColor(10, 20, 30));
        QCOMPARE(dialog.bgColor(), QColor(10, 20, 30));
        QCOMPARE(dialog.paperSizeCombo()->count(), 4);
    }

    // Each entry of the paper list is one paper, named by the size its
    // place stands for (the first was once offered as "A5,A4,A3 etc" though
    // it always meant A4).
    void paperEntriesNameTheirSize_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("A4") << 0 << "A4" << QSize(2100, 2970);
        QTest::newRow("US Letter") << 1 << "US Letter" << QSize(2160, 2790);
        QTest::newRow("US Legal") << 2 << "US Legal" << QSize(2160, 3560);
        QTest::newRow("US Executive") << 3 << "US Executive" << QSize(1840, 2670);
    }

    void paperEntriesNameTheirSize()
    {
        QFETCH(int, shape);
        QFETCH(QString, name);
        QFETCH(QSize, size);
        WPageSetupDlg dialog;
        QCOMPARE(dialog.paperSizeCombo()->itemText(shape), name);
        QCOMPARE(WSettingsAndDefaults::paperSizeFromShape(WSettingsAndDefaults::PaperShape(shape)), size);
    }

    void navigationRange()
    {
        WPageNavigationDialog dialog;
        QCOMPARE(dialog.m_page, -1);
        dialog.setRange(1);
        QCOMPARE(dialog.spinBox()->maximum(), 1);
        QCOMPARE(dialog.label()->text(), QStringLiteral("Go to page (1 - 1)"));
        dialog.spinBox()->setValue(5);
        dialog.reject();
        QCOMPARE(dialog.m_page, -1);
        dialog.setRange(12);
        dialog.spinBox()->setValue(7);
        dialog.accept();
        QCOMPARE(dialog.m_page, 7);
    }
};

PARLANCE_TEST(tst_PageDialogs)
#include "tst_PageDialogs.moc"
