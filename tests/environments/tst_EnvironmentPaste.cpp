/*
 * Drops a WPasteWidget onto a window holding a WEnvironment and checks what each drop leaves
 * behind. A drawable is serialized to XML, the preview is built from that XML, and paste() is
 * called at a point either inside the stage or on its top edge. A drop that finds a container
 * gives one signal, one child container and one undo step; the other leaves all three counts at
 * zero.
 */
#include "WTestRegistry.h"
#include "WEnvironmentTestSupport.h"

#include "WEnvironment.h"
#include "WPasteWidget.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WXmlSerializer.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// The paste preview carried into an environment: the drop finds the
// container under it through the environment.
class tst_EnvironmentPaste : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { WTestStackable::registerClass(); }

    void pasteOntoAStage_data()
    {
        QTest::addColumn<bool>("onStage");
        QTest::newRow("over the stage") << true;
        QTest::newRow("over the resize bar: no container") << false;
    }
    void pasteOntoAStage()
    {
        QFETCH(bool, onStage);
        WStageTestServices services;
        QWidget window;
        window.resize(1000, 700);
        auto* e = new WEnvironment(false);
        e->setParent(&window);
        e->resize(1000, 700);
        WStage* stage = e->addStageWidget(WBorderLayout::South);
        window.show();
        QCoreApplication::processEvents();
        e->setCurrent();
        QCOMPARE(WEnvironment::current(), e);

        WTestStackable source;
        source.setGeometry(QRect(0, 0, 120, 60));
        QString xml;
        WXmlSerializer::serializeDrawables(xml, QList<QPointer<WDrawable>>() << &source);
        QPixmap preview(120, 60);
        preview.fill(Qt::yellow);
        auto* paste = new WPasteWidget(xml, preview, WPasteWidget::KeepSize, &window);
        QCOMPARE(paste->drawableType(), QStringLiteral("WTestStackable"));
        QSignalSpy done(paste, &WPasteWidget::containerPasteComplete);
        // The second point lies 300 pixels in from the stage's left edge and 2 below its top,
        // still within the stage's rectangle but on the resize bar, so lying inside that rectangle
        // is not enough for a drop.
        const QPoint at = onStage ? stage->geometry().center() : stage->geometry().topLeft() + QPoint(300, 2);
        QRect r = paste->geometry();
        r.moveCenter(at);
        paste->setGeometry(r);
        paste->paste(at);
        QCOMPARE(done.count(), onStage ? 1 : 0);
        QCOMPARE(stage->stageFrame()->childContainers().size(), onStage ? 1 : 0);
        QCOMPARE(services.undoStack.count(), onStage ? 1 : 0);
        // Without a container the preview stays in the user's hand.
        QCOMPARE(paste->isVisible(), !onStage);
        delete paste;
    }
};

PARLANCE_TEST(tst_EnvironmentPaste)
#include "tst_EnvironmentPaste.moc"
