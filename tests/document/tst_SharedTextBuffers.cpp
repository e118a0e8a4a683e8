#include "WTestRegistry.h"

#include "WDrawableBufferCache.h"
#include "WDrawableServices.h"
#include "WDrawableWidget.h"
#include "WServiceRegistry.h"
#include "WText.h"

#include <QTest>
#include <functional>
#include <memory>

namespace {
// Highlights the characters [from, to) of one run.
class WHighlightingServices : public WDrawableServices
{
public:
    WHighlightingServices() { WServiceRegistry::provide<WDrawableServices>(this); }
    ~WHighlightingServices() override { WServiceRegistry::withdraw<WDrawableServices>(this); }
    bool highlightedSpan(const WDrawable* run, int& from, int& to) const override
    {
        if (run != highlighted)
            return false;
        from = 1;
        to = 3;
        return true;
    }
    const WDrawable* highlighted = nullptr;
};

// Two runs of the same word side by side, a whole number of pixels apart,
// scaled down by a factor that puts their glyphs between pixels.
struct Scene
{
    Scene()
    {
        widget.resize(260, 60);
        widget.show();
        for (int i = 0; i < 2; ++i)
            runs[i] = makeRun(QPoint(3 + i * 120, 5));
    }
    WText* makeRun(const QPoint& at)
    {
        auto* run = new WText(&widget, QStringLiteral("DejaVu Sans"), 300, 50, false, false, QColor(20, 40, 160), false);
        run->setText(QStringLiteral("wavy "));
        // A height that is no whole fraction of the run's own: the glyphs'
        // edges land inside pixels.
        const QSize natural = run->contentsSize();
        const int height = 23;
        run->setGeometry(QRect(at, QSize(natural.width() * height / natural.height(), height)));
        return run;
    }
    QImage render()
    {
        // A widget just resized keeps its buffers a moment (a scaled redraw
        // follows); what is drawn then is what changes show.
        if (!QTest::qWaitFor([this] { return !widget.bufferProtected(); }, 10000))
            qWarning("the widget still keeps its buffers after 10 s; drawing it as it is");
        return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    QRect area(int i) const { return runs[i]->geometry(); }
    WDrawableWidget widget;
    WText* runs[2] = {nullptr, nullptr};
};

using Change = std::function<void(Scene&, WHighlightingServices&)>;

void retext(Scene& s, WHighlightingServices&) { s.runs[1]->setText(QStringLiteral("wave ")); }
void recolour(Scene& s, WHighlightingServices&)
{
    s.runs[1]->setFont(QStringLiteral("DejaVu Sans"), 300, QColor(200, 30, 30), 50, false, false, false);
}
void underline(Scene& s, WHighlightingServices&)
{
    s.runs[1]->setFont(QStringLiteral("DejaVu Sans"), 300, QColor(20, 40, 160), 50, false, true, false);
}
void shadow(Scene& s, WHighlightingServices&)
{
    s.runs[1]->setFont(QStringLiteral("DejaVu Sans"), 300, QColor(20, 40, 160), 50, false, false, true);
}
void misspell(Scene& s, WHighlightingServices&) { s.runs[1]->setSpellError(true); }
void highlight(Scene& s, WHighlightingServices& services)
{
    services.highlighted = s.runs[1];
    s.runs[1]->damage(false);
}
void bullet(Scene& s, WHighlightingServices&) { s.runs[1]->setBulletHang(120); }
void indent(Scene& s, WHighlightingServices&) { s.runs[1]->setTextIndentHang(90); }
void rescale(Scene& s, WHighlightingServices&)
{
    s.runs[1]->setGeometry(QRect(s.runs[1]->geometry().topLeft(), QSize(s.runs[1]->width() + 1, 24)));
}

// Whether anything but the background shows in the image.
bool inked(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return true;
    return false;
}
} // namespace
Q_DECLARE_METATYPE(Change)

// Runs of text that say the same word in the same way at the same place
// within a pixel share their painted buffer; every other run must still
// show exactly what it shows drawn on its own.
class tst_SharedTextBuffers : public QObject
{
    Q_OBJECT
    std::unique_ptr<WDrawableBufferCache> m_cache;
    std::unique_ptr<WHighlightingServices> m_services;

    // The scene painted, changed and painted again with no cache at all:
    // each run drawn for itself at every paint.
    QImage drawnAlone(const Change& change)
    {
        WServiceRegistry::withdraw<WDrawableBufferCache>(m_cache.get());
        WHighlightingServices services;
        Scene alone;
        alone.render();
        if (change)
            change(alone, services);
        const QImage image = alone.render();
        WServiceRegistry::provide<WDrawableBufferCache>(m_cache.get());
        return image;
    }

private slots:
    void init()
    {
        m_services = std::make_unique<WHighlightingServices>();
        m_cache = std::make_unique<WDrawableBufferCache>();
        WServiceRegistry::provide<WDrawableBufferCache>(m_cache.get());
    }
    void cleanup()
    {
        WServiceRegistry::withdraw<WDrawableBufferCache>(m_cache.get());
        m_cache.reset();
        m_services.reset();
    }

    void equalRunsShareOneBuffer()
    {
        Scene scene;
        const QImage image = scene.render();
        QCOMPARE(image, drawnAlone(nullptr));
        const QSize size = scene.area(0).size();
        QCOMPARE(scene.area(1).size(), size);
        QVERIFY(inked(image.copy(scene.area(0))));
        QCOMPARE(image.copy(scene.area(1)), image.copy(scene.area(0)));
        // One buffer for both.
        const int one = m_cache->sharedCost();
        QVERIFY(one >= size.width() * size.height() * 4);
        QVERIFY(one < 2 * size.width() * size.height() * 4);
        // A run made again in the same place (a word laid out anew) takes
        // it too, and shows what the run it replaces showed.
        delete scene.runs[1];
        scene.runs[1] = scene.makeRun(QPoint(123, 5));
        QCOMPARE(scene.render(), image);
        QCOMPARE(m_cache->sharedCost(), one);
    }

    void runsStayWithinTheirBound()
    {
        // Many different words, each painted once: their shared buffers
        // stay within the bound kept for runs of text.
        Scene scene;
        scene.render();
        WText* run = scene.runs[1];
        for (int i = 0; i < 2000; ++i) {
            run->setText(QStringLiteral("w%1 ").arg(i));
            scene.widget.grab();
        }
        QVERIFY(m_cache->sharedCost() <= WDrawableBufferCache::sharedRunsMaximumCost);
        QVERIFY(m_cache->sharedCost() > WDrawableBufferCache::sharedRunsMaximumCost / 2);
    }

    void changedRunShowsItsOwnLook_data()
    {
        QTest::addColumn<Change>("change");
        QTest::newRow("other text") << Change(retext);
        QTest::newRow("recoloured") << Change(recolour);
        QTest::newRow("underlined") << Change(underline);
        QTest::newRow("shadowed") << Change(shadow);
        QTest::newRow("misspelt") << Change(misspell);
        QTest::newRow("highlighted") << Change(highlight);
        QTest::newRow("bulleted") << Change(bullet);
        QTest::newRow("indented") << Change(indent);
        QTest::newRow("rescaled") << Change(rescale);
    }
    void changedRunShowsItsOwnLook()
    {
        QFETCH(Change, change);
        Scene scene;
        const QImage before = scene.render();
        change(scene, *m_services);
        const QImage after = scene.render();
        QVERIFY(after.copy(scene.area(1)) != before.copy(scene.area(0)));
        QCOMPARE(after, drawnAlone(change));
        // The first run's shared buffer is not touched by the change.
        QCOMPARE(after.copy(scene.area(0)), before.copy(scene.area(0)));
        // Going back finds the first look again.
        m_services->highlighted = nullptr;
        Scene back;
        QCOMPARE(back.render(), before);
    }
};

PARLANCE_TEST(tst_SharedTextBuffers)
#include "tst_SharedTextBuffers.moc"
