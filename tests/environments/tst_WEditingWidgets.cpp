/*
 * Checks the identity page, the preview and the common frame of the drawable dialogs. Mostly
 * signals and calls are counted, because the rules concern when things happen: loading values is
 * silent while edits signal, several damages lead to one placing, and a dialog sets itself up on
 * its first show only. Placing is deferred, so the event loop has to run before the geometry is
 * read.
 */
#include "WAbstractStackable.h"
#include "WDialogPreviewWidget.h"
#include "WDrawableConfigurationDialog.h"
#include "WDrawableWidget.h"
#include "WRectangle.h"
#include "WStackableIdentityWidget.h"
#include "WTestRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

namespace {
class CountingDialog : public WDrawableConfigurationDialog
{
public:
    int initialisations = 0;
    // Closing goes straight to QDialog, past whatever the base dialog does on accept or reject, so
    // the class needs no drawable to work on.
    void accept() override { QDialog::accept(); }
    void reject() override { QDialog::reject(); }

protected:
    void addPropertiesTabs() override {}
    void dialogInitialise() override { ++initialisations; }
};
} // namespace

// The identity page, the preview and the frame of the drawable dialogs.
class tst_WEditingWidgets : public QObject
{
    Q_OBJECT

private slots:
    void identityWidgetSignals()
    {
        WStackableIdentityWidget widget;
        QSignalSpy names(&widget, &WStackableIdentityWidget::nameChanged);
        QSignalSpy notes(&widget, &WStackableIdentityWidget::notesChanged);
        WAbstractStackable stackable;
        stackable.setDisplayName(QStringLiteral("Animals"));
        stackable.setNotes(QStringLiteral("for class 2"));
        // Filling the page must not signal, or opening a dialog would look like an edit by the
        // user.
        widget.setValuesFromStackable(&stackable);
        QCOMPARE(widget.name(), QStringLiteral("Animals"));
        QCOMPARE(widget.notes(), QStringLiteral("for class 2"));
        QCOMPARE(names.count(), 0);
        QCOMPARE(notes.count(), 0);
        // The signal comes even though the name is unchanged, so a receiver that cares must
        // compare the values itself.
        widget.setName(QStringLiteral("Animals"));
        QCOMPARE(names.count(), 1);
        widget.notesEditor()->setPlainText(QStringLiteral("x"));
        QCOMPARE(notes.count(), 1);
        // The name is reported when editing finishes, so the test emits that signal by hand; the
        // notes are reported as soon as their text changes.
        emit widget.nameEditor()->editingFinished();
        QCOMPARE(names.count(), 2);
    }

    // The drawable keeps its aspect, centred; many damages, one placing.
    void previewPlacesTheDrawable_data()
    {
        QTest::addColumn<QSize>("contents");
        QTest::addColumn<QRect>("placed");
        // A 50 by 100 drawable in a 200 by 200 area can grow by 2, limited by its height, to 100
        // by 200. The 100 pixels left over are split, which gives x = 50. The wide row is the same
        // with the axes swapped.
        QTest::newRow("tall") << QSize(50, 100) << QRect(50, 0, 100, 200);
        QTest::newRow("wide") << QSize(100, 50) << QRect(0, 50, 200, 100);
    }
    void previewPlacesTheDrawable()
    {
        QFETCH(QSize, contents);
        QFETCH(QRect, placed);
        WDialogPreviewWidget preview;
        preview.resize(200, 200);
        // The preview is never shown, so the inner widget is given its size by hand.
        preview.innerWidget()->resize(200, 200);
        auto* rect = new WRectangle;
        rect->setGeometry(QRect(QPoint(0, 0), contents));
        QSignalSpy requests(&preview, &WDialogPreviewWidget::repositionRequest);
        preview.setDrawable(rect);
        preview.damage();
        preview.damage();
        QCOMPARE(requests.count(), 1);
        // Until it is placed the drawable stays hidden, so it is not seen at its old geometry.
        // QTRY_VERIFY then runs the event loop until the pending placing is done.
        QVERIFY(!rect->visible());
        QTRY_VERIFY(!preview.repositionPending());
        QCOMPARE(rect->geometry(), placed);
        QVERIFY(rect->visible());
    }

    void dialogInitialisesOnce()
    {
        CountingDialog dialog;
        QCOMPARE(dialog.okButton()->text(), QStringLiteral("Create"));
        dialog.show();
        dialog.hide();
        dialog.show();
        QCOMPARE(dialog.initialisations, 1);
        dialog.setOkButtonText(QStringLiteral("OK"));
        QCOMPARE(dialog.okButton()->text(), QStringLiteral("OK"));
        // The result is the index of the new tab. It is 0 because addPropertiesTabs() adds none in
        // this class.
        QCOMPARE(dialog.addPropertiesTab(new QWidget, QStringLiteral("Cells")), 0);
    }
};

PARLANCE_TEST(tst_WEditingWidgets)
#include "tst_WEditingWidgets.moc"
