#include "WArchiveFixture.h"

#include "WDesktop.h"
#include "WDrawableFactory.h"
#include "WEllipse.h"
#include "WRectangle.h"
#include "WXmlSerializer.h"

#include <QColor>
#include <QRegularExpression>

namespace {
// Plain drawables group others; they are made by the factory like any class.
void registerPlainDrawable()
{
    if (!WDrawableFactory::instance().isRegistered(QStringLiteral("WDrawable")))
        WDrawableFactory::instance().registerDrawable(QStringLiteral("WDrawable"),
                                                      [](QObject* parent) { return new WDrawable(parent); });
}
} // namespace

WDrawable* WArchiveFixture::makeDocument(int pages, int shapesPerPage, int seed)
{
    // A desktop keeps its settings but not its content (the document model
    // saves that), so the tree is held by plain drawables: the desktop, then
    // one group per page with the page's shapes in it.
    registerPlainDrawable();
    auto* root = new WDrawable(nullptr);
    root->setGeometry(0, 0, 2100, 2970 * pages);
    auto* desktop = new WDesktop(pages, WDesktop::PrintLayout, QSize(2100, 2970), QColor(250, 250, 240),
                                 Qt::darkGray, QRect(QPoint(100, 120), QPoint(130, 140)), root);
    desktop->setLanguage(QStringLiteral("English_UK"));
    for (int p = 0; p < pages; ++p) {
        auto* page = new WDrawable(root);
        page->setGeometry(0, p * 2970, 2100, 2970);
        for (int i = 0; i < shapesPerPage; ++i) {
            WDrawable* shape = (i + seed) % 2 ? static_cast<WDrawable*>(new WRectangle(page))
                                              : static_cast<WDrawable*>(new WEllipse(page));
            shape->setGeometry(10 + (i * 37 + seed) % 1900, 20 + (i * 53 + p) % 2800, 50 + i % 300,
                               40 + (i * 7) % 200);
        }
    }
    return root;
}

QString WArchiveFixture::xmlForm(const WDrawable& drawable)
{
    WXmlSerializer s;
    drawable.serialize(s);
    // A loaded drawable takes a fresh identifier while the original lives.
    QString text = s.toString();
    text.remove(QRegularExpression(QStringLiteral("<id>[^<]*</id>")));
    return text;
}
