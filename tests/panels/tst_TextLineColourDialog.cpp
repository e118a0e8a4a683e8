#include "WTestRegistry.h"
#include "WModalAnswer.h"

#include "WTextLineColourDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QTest>

// The text and line colour dialog: seventeen named colours, then the
// colours added through the standard colour dialog earlier in the run, then
// the present colour when the grid lacks it; a click chooses a colour and
// keeps the dialog open.
class tst_TextLineColourDialog : public QObject
{
    Q_OBJECT

    static QList<QColor> standard()
    {
        return {Qt::black,      Qt::white,   Qt::red,         Qt::darkRed,  Qt::green,  Qt::darkGreen,
                Qt::blue,       Qt::darkBlue, Qt::cyan,       Qt::darkCyan, Qt::magenta, Qt::darkMagenta,
                Qt::yellow,     Qt::darkYellow, Qt::gray,     Qt::darkGray, Qt::lightGray};
    }

private slots:
    void gridStartsWithThePresentColour_data()
    {
        QTest::addColumn<QColor>("present");
        QTest::addColumn<bool>("added");
        QTest::newRow("a named colour") << QColor(Qt::darkCyan) << false;
        QTest::newRow("another colour") << QColor(12, 34, 56) << true;
        QTest::newRow("no colour") << QColor() << false;
    }
    void gridStartsWithThePresentColour()
    {
        QFETCH(QColor, present);
        QFETCH(bool, added);
        const QList<QColor> custom = WTextLineColourDialog::customColours();
        WTextLineColourDialog dialog(present);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Colours"));
        QVERIFY(dialog.isModal());
        QList<QColor> expected = standard() + custom;
        if (added)
            expected << present;
        QCOMPARE(dialog.gridColours(), expected);
        QCOMPARE(dialog.gridItem(QColor(Qt::darkRed))->toolTip(), QStringLiteral("Dark red"));
        QCOMPARE(dialog.gridItem(QColor(Qt::lightGray))->toolTip(), QStringLiteral("Light gray"));
        if (present.isValid()) {
            QVERIFY(dialog.gridItem(present)->isChecked());
            QCOMPARE(dialog.gridItem(present)->toolTip(),
                     added ? QStringLiteral("Custom") : dialog.gridItem(present)->toolTip());
        }
        QCOMPARE(dialog.colour(), present);
        // The present colour alone is not kept for later dialogs.
        QCOMPARE(WTextLineColourDialog::customColours(), custom);
    }

    void labelsAndChoice()
    {
        WTextLineColourDialog dialog(Qt::black);
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("labelChoice"));
        QVERIFY(label);
        dialog.showLinePicker();
        QCOMPARE(label->text(), QStringLiteral("Symbol line colour"));
        dialog.showTextPicker();
        QCOMPARE(label->text(), QStringLiteral("Text colour"));
        // A click chooses; the dialog stays open.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.gridItem(QColor(Qt::blue))->click();
        QCOMPARE(dialog.colour(), QColor(Qt::blue));
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.gridItem(QColor(Qt::blue))->isChecked());
        QVERIFY(!dialog.gridItem(QColor(Qt::black))->isChecked());
    }

    // A colour from the standard colour dialog is chosen, joins the grid as
    // "Custom" and is offered by every later dialog, once.
    void otherColourIsKeptForTheRun()
    {
        const QColor other(201, 102, 3);
        QVERIFY(!WTextLineColourDialog::customColours().contains(other));
        for (int round = 0; round < 2; ++round) {
            WTextLineColourDialog dialog(Qt::black);
            QCOMPARE(bool(dialog.gridItem(other)), round > 0);
            const WModalAnswer<QColorDialog> answering([&](QColorDialog& chooser) {
                chooser.setCurrentColor(other);
                chooser.accept();
            });
            dialog.moreButton()->click();
            QCOMPARE(dialog.colour(), other);
            QVERIFY(dialog.gridItem(other));
            QVERIFY(dialog.gridItem(other)->isChecked());
            QCOMPARE(dialog.gridItem(other)->toolTip(), QStringLiteral("Custom"));
            QCOMPARE(WTextLineColourDialog::customColours().count(other), 1);
        }
        WTextLineColourDialog later(Qt::black);
        QCOMPARE(later.gridColours().mid(0, 17), standard());
        QVERIFY(later.gridColours().mid(17).contains(other));
        // The colour dialog cancelled: nothing chosen, nothing added.
        const QList<QColor> custom = WTextLineColourDialog::customColours();
        const WModalAnswer<QColorDialog> answering([](QColorDialog& chooser) { chooser.reject(); });
        later.moreButton()->click();
        QCOMPARE(later.colour(), QColor(Qt::black));
        QCOMPARE(WTextLineColourDialog::customColours(), custom);
    }

    // With PARLANCE_DIALOG_PICTURES set, the dialog is saved there to be
    // looked at.
    void picture()
    {
        WTextLineColourDialog dialog(QColor(12, 34, 56));
        dialog.showTextPicker();
        dialog.gridItem(QColor(Qt::red))->click();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QPixmap shot = dialog.grab();
        const QString folder = qEnvironmentVariable("PARLANCE_DIALOG_PICTURES");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            QVERIFY(shot.save(folder + QStringLiteral("/text-line-colour.png")));
        }
    }
};

PARLANCE_TEST(tst_TextLineColourDialog)
#include "tst_TextLineColourDialog.moc"
