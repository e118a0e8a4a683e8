/*
 * Sends synthetic drag and drop events to a drawable widget and checks what reaches the drawable
 * under the pointer. The widget has to turn a picture file or raw image data into the XML of one
 * picture drawable before it asks the target, which accepts by class name only. The target stores
 * what it was handed, and the test deserializes that XML to check the picture behind it. The files
 * used as sources are made once in a temporary folder that the tests share.
 */
#include "WTestRegistry.h"
#include "WTestDrawables.h"

#include "WDrawableWidget.h"
#include "WServiceRegistry.h"
#include "WUserGraphic.h"
#include "WXmlSerializer.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {
// A drop target that takes pictures only and remembers what it was given.
class WPictureTarget : public WDrawable
{
public:
    explicit WPictureTarget(QObject* parent) : WDrawable(parent) {}
    bool willAcceptDrop(const QString& className, const QString&) const override
    {
        // The target sees the class of the drawable that would be made, not the kind of data
        // dragged, so files and image data pass the same test.
        return className == QLatin1String("WUserGraphic");
    }
    void acceptDrop(QString xml, const QRect& r, int flags) override
    {
        ++drops;
        lastXml = xml;
        lastRect = r;
        lastFlags = flags;
    }
    int drops = 0;
    QString lastXml;
    QRect lastRect;
    // Starts at a value other than the expected 0, so flags that were never delivered cannot pass
    // for correct ones.
    int lastFlags = -1;
};

// Delivers one drag enter, move and drop at a point; the result is
// whether the drop was accepted.
bool dragAndDrop(QWidget& w, QMimeData* data, const QPoint& at, bool* entered = nullptr)
{
    // All three events are sent even if the enter event is refused, so the drop handler has to
    // refuse unsuitable data by itself. The events do not own the data; the caller deletes it.
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &enter);
    if (entered)
        *entered = enter.isAccepted();
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    // Cleared so that a true result can only come from handling the event.
    drop.setAccepted(false);
    QCoreApplication::sendEvent(&w, &drop);
    return drop.isAccepted();
}
} // namespace

// Dropping picture files, images and drawables on a drawable widget.
class tst_DrawableDrops : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this slot once before the others. No gone.png is created, which is what the
    // missing file row depends on.
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        QImage png(40, 20, QImage::Format_ARGB32);
        png.fill(QColor(10, 200, 30));
        QVERIFY(png.save(m_tmp.filePath(QStringLiteral("leaf.png"))));
        QFile text(m_tmp.filePath(QStringLiteral("notes.txt")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        // The text reaches the disk when the QFile is destroyed at the end of this slot.
        text.write("not a picture");
    }

    void drops_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QSize>("size");
        // The two accepted rows use different sizes, so a picture left over from one cannot
        // satisfy the other. Refused rows need no size, as it is read only after an accepted drop.
        QTest::newRow("picture file") << "png" << true << QSize(40, 20);
        QTest::newRow("image data") << "image" << true << QSize(30, 16);
        QTest::newRow("text file") << "txt" << false << QSize();
        QTest::newRow("missing file") << "missing" << false << QSize();
        // The address ends in .png, so a file name that looks like a picture is not enough; it has
        // to be a local file.
        QTest::newRow("web address") << "web" << false << QSize();
        QTest::newRow("plain text") << "text" << false << QSize();
    }
    void drops()
    {
        QFETCH(QString, kind);
        QFETCH(bool, accepted);
        QFETCH(QSize, size);
        // Declared before the widget and therefore destroyed after it, so the services are there
        // for the widget's whole life.
        WFakeServices services;
        WDrawableWidget w;
        w.resize(300, 200);
        auto* target = new WPictureTarget(&w);
        target->setGeometry(QRect(0, 0, 300, 200));
        auto* data = new QMimeData;
        if (kind == QLatin1String("png"))
            data->setUrls({QUrl::fromLocalFile(m_tmp.filePath(QStringLiteral("leaf.png")))});
        else if (kind == QLatin1String("txt"))
            data->setUrls({QUrl::fromLocalFile(m_tmp.filePath(QStringLiteral("notes.txt")))});
        else if (kind == QLatin1String("missing"))
            data->setUrls({QUrl::fromLocalFile(m_tmp.filePath(QStringLiteral("gone.png")))});
        else if (kind == QLatin1String("web"))
            data->setUrls({QUrl(QStringLiteral("https://example.org/leaf.png"))});
        else if (kind == QLatin1String("image")) {
            QImage image(30, 16, QImage::Format_ARGB32);
            image.fill(Qt::blue);
            data->setImageData(image);
        } else
            data->setText(QStringLiteral("hello"));
        bool entered = false;
        const bool dropped = dragAndDrop(w, data, QPoint(150, 100), &entered);
        QCOMPARE(entered, accepted);
        QCOMPARE(dropped, accepted);
        QCOMPARE(target->drops, accepted ? 1 : 0);
        if (accepted) {
            // One picture drawable, sized like the image, centred on the
            // drop point.
            QCOMPARE(target->lastRect.size(), size);
            // QRect::center rounds down for even sizes. A 40 x 20 picture has to start at (131,
            // 91): it then ends at (170, 110), and 301 / 2 and 201 / 2 give 150 and 100.
            QCOMPARE(target->lastRect.center(), QPoint(150, 100));
            QCOMPARE(target->lastFlags, 0);
            QList<QPointer<WDrawable>> made;
            QVERIFY(WXmlSerializer::deserializeDrawables(target->lastXml, made, nullptr));
            QCOMPARE(made.size(), 1);
            auto* graphic = qobject_cast<WUserGraphic*>(made.first().data());
            QVERIFY(graphic);
            // This holds for raw image data too, so pixels that came without a file must have been
            // written to one by now.
            QVERIFY(QFileInfo(graphic->filename()).isFile());
            QCOMPARE(QImage(graphic->filename()).size(), size);
            // The deserialized drawables belong to the caller; the list holds QPointers, which do
            // not delete them.
            qDeleteAll(made);
        }
        delete data;
    }

    void noTargetNoDrop()
    {
        WFakeServices services;
        WDrawableWidget w;
        w.resize(300, 200);
        auto* target = new WPictureTarget(&w);
        target->setGeometry(QRect(0, 0, 100, 100));
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(m_tmp.filePath(QStringLiteral("leaf.png")))});
        // The target covers 0 to 99 in both directions, so (250, 150) is inside the widget but
        // over no drawable. The data is a valid picture, which leaves the position as the reason
        // for the refusal.
        QVERIFY(!dragAndDrop(w, data, QPoint(250, 150)));
        QCOMPARE(target->drops, 0);
        delete data;
    }

private:
    // Removes the folder and its files when the test object is destroyed.
    QTemporaryDir m_tmp;
};

PARLANCE_TEST(tst_DrawableDrops)
#include "tst_DrawableDrops.moc"
