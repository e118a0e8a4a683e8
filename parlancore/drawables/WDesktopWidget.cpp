/*
 * Keeps one document's desktop and the viewport that scrolls it in step with the window, the page
 * count and the zoom. A new widget sets its palette, makes the viewport and then builds a desktop
 * from the stored paper settings, while a copied or assigned one looks both up in its drawable
 * tree. Either way the desktop passes through setDesktop, which connects its signals, so that
 * page, view mode and zoom changes reach followDesktopSize and from there usually zoomTo. Both
 * pointers are QPointers and may be null, so most methods test them first.
 */
#include "WDesktopWidget.h"

#include "WDesktop.h"
#include "WDrawableViewport.h"
#include "WPage.h"
#include "WLogger.h"
#include "WTracer.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QResizeEvent>

namespace {
const QString paperGroup = QStringLiteral("/defaults/paperPrint");

// Paper lengths of the known papers, with their widths.
struct KnownPaper {
    int length;
    int width;
};
// The length alone identifies a paper here: the four lengths differ, while two of the papers share
// the width 2160.
constexpr KnownPaper knownPapers[] = {{2970, 2100}, {2790, 2160}, {3560, 2160}, {2670, 1840}};
} // namespace

WDesktopWidget::WDesktopWidget(QWidget* parent, Qt::WindowFlags flags) : WDrawableWidget(parent, flags)
{
    // The order matters: createDesktop takes the background colour from the palette set here, and
    // setDesktop puts the desktop into the viewport only if that already exists.
    setUpLook();
    m_viewport = new WDrawableViewport(this);
    m_viewport->setGeometry(QRect(QPoint(0, 0), size()));
    createDesktop();
}

WDesktopWidget::WDesktopWidget(const WDesktopWidget& other, bool deep, QWidget* parent, Qt::WindowFlags flags)
    : WDrawableWidget(other, deep, parent, flags)
    , m_filename(other.m_filename)
    , m_title(other.m_title)
    , m_author(other.m_author)
{
    setUpLook();
    // No viewport or desktop is made for a copy; the pointers are taken from the drawables the
    // base class holds after copying.
    findDrawablesForMemberPointers();
}

WDesktopWidget& WDesktopWidget::operator=(const WDesktopWidget& other)
{
    if (&other != this) {
        WDrawableWidget::operator=(other);
        findDrawablesForMemberPointers();
    }
    return *this;
}

WDesktop* WDesktopWidget::desktop() const { return m_desktop; }

WDrawableViewport* WDesktopWidget::viewport() const { return m_viewport; }

void WDesktopWidget::setUpLook()
{
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Window);
    QPalette p = palette();
    p.setBrush(QPalette::Window, p.dark());
    setPalette(p);
}

void WDesktopWidget::findDrawablesForMemberPointers()
{
    // Clearing both first keeps setDesktop from deleting the desktop held before. If the tree has
    // no viewport, or the viewport scrolls no WDesktop, m_desktop stays null.
    m_viewport = nullptr;
    m_desktop = nullptr;
    const QList<QPointer<WDrawable>> tops = listDrawables();
    for (const QPointer<WDrawable>& d : tops) {
        if (auto* viewport = qobject_cast<WDrawableViewport*>(d.data())) {
            m_viewport = viewport;
            break;
        }
    }
    if (m_viewport) {
        if (auto* desktop = qobject_cast<WDesktop*>(m_viewport->scrolledDrawable()))
            setDesktop(desktop);
    }
}

void WDesktopWidget::cursorToStart()
{
    // WDesktop itself declares no such method, so it is looked up by name in the object's run-time
    // class; an index of -1 means there is no cursor to move, and the call is skipped.
    if (m_desktop && m_desktop->metaObject()->indexOfMethod("cursorToStart(bool)") >= 0)
        QMetaObject::invokeMethod(m_desktop, "cursorToStart", Qt::DirectConnection, Q_ARG(bool, false));
}

void WDesktopWidget::cursorToEnd()
{
    if (m_desktop && m_desktop->metaObject()->indexOfMethod("cursorToEnd(bool)") >= 0)
        QMetaObject::invokeMethod(m_desktop, "cursorToEnd", Qt::DirectConnection, Q_ARG(bool, false));
}

void WDesktopWidget::pageDocumentChanged(const WDrawable* from, const WDrawable* to)
{
    if (!m_desktop || m_desktop->viewMode() != WDesktop::PrintLayout || !from || !to || !isVisible())
        return;
    // The walk begins at the parent, so a drawable is matched to the page that holds it; one
    // outside every page gives null and the view stays as it is.
    auto pageOf = [](const WDrawable* d) -> WPage* {
        for (WDrawable* p = d->parentDrawable(); p; p = p->parentDrawable()) {
            if (auto* page = qobject_cast<WPage*>(p))
                return page;
        }
        return nullptr;
    };
    WPage* oldPage = pageOf(from);
    WPage* newPage = pageOf(to);
    if (!oldPage || !newPage)
        return;
    const QList<WPage*> pages = m_desktop->listPages();
    const int a = int(pages.indexOf(oldPage));
    const int b = int(pages.indexOf(newPage));
    if (a < 0 || b < 0)
        return;
    // A page already in view causes no scrolling. Going back, the new page becomes the first
    // shown. Going forward from page 3 to a hidden page 4, the first becomes 4 if one page is
    // displayed, otherwise 3, which keeps the page before it in view.
    const bool hidden = !newPage->visible();
    if (b < a && hidden) {
        m_desktop->setFirstPage(b);
    } else if (a < b && hidden) {
        m_desktop->setFirstPage(m_desktop->pagesToDisplay() == 1 ? b : b - 1);
    }
}

WDesktopWidget::~WDesktopWidget()
{
    // A QPointer turns null when its object is destroyed, so whichever of the two has already gone
    // is deleted as null, which does nothing.
    delete m_desktop.data();
    delete m_viewport.data();
}

QSize WDesktopWidget::paperSizeFor(const QString& storedLength, const QString& storedWidth)
{
    bool okLength = false;
    bool okWidth = false;
    const int length = storedLength.trimmed().toInt(&okLength);
    const int width = storedWidth.trimmed().toInt(&okWidth);
    if (!okLength || length <= 0)
        return QSize(2100, 2970);
    // A known length overrides the stored width: 2970 with a width of 5000 still gives 2100 by
    // 2970. An unknown length of 2500 keeps a positive stored width, and falls back to 2100
    // without one.
    for (const KnownPaper& k : knownPapers) {
        if (k.length == length)
            return QSize(k.width, k.length);
    }
    // Any other paper is the one stored, not a paper of no size.
    if (okWidth && width > 0)
        return QSize(width, length);
    W_TRACER(WLogger::GUI)(WLogger::Warning, "Stored paper width \"%s\" is not usable; A4 width used",
                           qPrintable(storedWidth));
    return QSize(2100, length);
}

QSize WDesktopWidget::paperSizeDefault()
{
    if (!parlancore::pcl || !parlancore::pcl->hasSettings())
        return QSize(2100, 2970);
    WXmlSettings& settings = parlancore::pcl->settings();
    // The settings object is shared, so the key that was current is put back before returning.
    const QString previous = settings.setKey(paperGroup);
    QString length = settings.readValue(QStringLiteral("length"));
    QString width;
    if (length.isEmpty()) {
        settings.writeLocalValue(QStringLiteral("length"), QStringLiteral("2970"));
        settings.writeLocalValue(QStringLiteral("width"), QStringLiteral("2100"));
        length = QStringLiteral("2970");
        width = QStringLiteral("2100");
    } else {
        width = settings.readValue(QStringLiteral("width"));
    }
    settings.setKey(previous);
    return paperSizeFor(length, width);
}

int WDesktopWidget::paperOrientationDefault()
{
    if (!parlancore::pcl || !parlancore::pcl->hasSettings())
        return 0;
    WXmlSettings& settings = parlancore::pcl->settings();
    const QString previous = settings.setKey(paperGroup);
    QString orientation = settings.readValue(QStringLiteral("orientation"));
    if (orientation.isEmpty()) {
        settings.writeLocalValue(QStringLiteral("orientation"), QStringLiteral("0"));
        orientation = QStringLiteral("0");
    }
    settings.setKey(previous);
    // Text that is not a number converts to 0, so everything except 1 counts as portrait.
    return orientation.toInt() == 1 ? 1 : 0;
}

void WDesktopWidget::createDesktop()
{
    delete m_desktop.data();
    QSize paper = paperSizeDefault();
    // Landscape swaps the sides: 2100 by 2970 becomes 2970 by 2100.
    if (paperOrientationDefault() == 1)
        paper.transpose();
    // The two corner points carry left, top, right and bottom margins, the form
    // WDesktop::margins() returns; this is not an area on the page.
    const QRect margins(QPoint(100, 100), QPoint(100, 100));
    auto* desktop = new WDesktop(1, WDesktop::PageBreakLayout, paper, Qt::white, palette().color(QPalette::Window),
                                 margins, this);
    setDesktop(desktop);
}

void WDesktopWidget::setDesktop(WDesktop* desktop)
{
    // The widget keeps one desktop, so a different one, or null, deletes the current one.
    if (m_desktop && m_desktop != desktop)
        delete m_desktop.data();
    m_desktop = desktop;
    if (!desktop)
        return;
    // Unique connections let the same desktop be set again without its slots running twice. Slots
    // run in the order connected, so the first page is updated before the size is followed.
    connect(desktop, &WDesktop::pagesAdded, this, &WDesktopWidget::desktopPagesAdded, Qt::UniqueConnection);
    connect(desktop, &WDesktop::pagesRemoved, this, &WDesktopWidget::desktopPagesRemoved, Qt::UniqueConnection);
    connect(desktop, &WDesktop::pagesAdded, this, &WDesktopWidget::followDesktopSize, Qt::UniqueConnection);
    connect(desktop, &WDesktop::pagesRemoved, this, &WDesktopWidget::followDesktopSize, Qt::UniqueConnection);
    connect(desktop, &WDesktop::viewModeChanged, this, &WDesktopWidget::followDesktopSize, Qt::UniqueConnection);
    connect(desktop, &WDesktop::changeZoom, this, &WDesktopWidget::followDesktopSize, Qt::UniqueConnection);
    if (m_viewport) {
        m_viewport->setScrolledDrawable(desktop);
    } else if (desktop->parentWidget() != this) {
        desktop->reparent(this);
    }
    followDesktopSize();
}

void WDesktopWidget::followDesktopSize()
{
    if (!m_desktop)
        return;
    if (m_viewport) {
        // The document is shown at its zoom, in the window's shape and with
        // the pages it has now.
        if (m_desktop->zoomMode() != 0)
            zoomTo(m_desktop->zoomMode());
        else
            m_viewport->positionChildDrawable();
        return;
    }
    // Without a viewport nothing scrolls, so the desktop takes the full size of its contents.
    m_desktop->setGeometry(QRect(QPoint(0, 0), m_desktop->contentsSize()));
}

void WDesktopWidget::zoomTo(int zoom)
{
    if (!m_desktop || !m_viewport || zoom == 0)
        return;
    QSize contents = m_desktop->contentsSize();
    QSize view;
    if (zoom < 0) {
        if (m_desktop->viewMode() == WDesktop::ContinuousLayout)
            contents = m_desktop->paperSize();
        // In the print layout, contents 6000 high with two pages displayed give a view 3000 high.
        // The qMax avoids dividing by zero when there are no pages.
        const int pages = m_desktop->viewMode() == WDesktop::PrintLayout ? m_desktop->pagesToDisplay()
                                                                        : m_desktop->pageCount();
        view = QSize(contents.width(), contents.height() / qMax(1, pages));
    } else {
        // The logical area shown has the window's shape, so the width asked
        // for fills the window's width.
        const int width = int(100.0 / zoom * contents.width());
        const QSize shown = m_viewport->size();
        const int height = shown.width() > 0 && shown.height() > 0
                               ? int(qint64(shown.height()) * width / shown.width())
                               : contents.height();
        view = QSize(width + 2 * m_viewport->scrollBarSize(), qMax(1, height));
    }
    // This setter emits no signal, so it does not lead back into followDesktopSize. A negative
    // zoom is kept too, and the whole-page view is worked out again at the next resize.
    m_desktop->setZoomMode(zoom);
    m_viewport->setViewportSize(view);
    m_viewport->followCursor();
}

void WDesktopWidget::desktopPagesAdded(int index, int, int) { addingPagecountChanged(index); }

void WDesktopWidget::desktopPagesRemoved(int index, int, int) { removingPagecountChanged(index); }

void WDesktopWidget::pagecountChanged(int page, bool adding)
{
    if (!m_desktop || m_desktop->viewMode() != WDesktop::PrintLayout)
        return;
    if (adding) {
        if (page != m_desktop->firstPage())
            m_desktop->setFirstPage(page);
    } else if (page != m_desktop->firstPage() + 1) {
        m_desktop->setFirstPage(qMax(page - 1, 0));
    }
}

void WDesktopWidget::setCurrentFilename(const QString& name)
{
    if (name == m_filename)
        return;
    // Stored before the signal, so that a receiver calling currentFilename() gets the new name.
    m_filename = name;
    emit currentFilenameChanged(name);
}

void WDesktopWidget::resizeEvent(QResizeEvent* e)
{
    WDrawableWidget::resizeEvent(e);
    if (m_viewport)
        m_viewport->setSize(e->size());
    // Comes after the viewport's new size, from which zoomTo takes the window's shape.
    followDesktopSize();
}

// The meta-object code of this class, compiled with it.
#include "moc_WDesktopWidget.cpp"
