/*
 * Models a sheet whose contents are the paper plus four margins, and keeps the text body child
 * fitted inside them. The margin setters store their values and then call marginsChanged(), which
 * derives the inner rectangle from contentsSize() and moves the body there. Drops are routed
 * through the body to one of its paragraphs. The body is recognised by class name through
 * inherits(), so this code needs no header of the document model.
 */
#include "WPage.h"

#include "WDrawableFactory.h"
#include "WXmlSerializer.h"

namespace {
WDrawable* createWPage(QObject* parent) { return new WPage(parent); }
const bool registeredWPage = WDrawableFactory::instance().registerDrawable(QStringLiteral("WPage"), createWPage);
}

WPage::WPage(QObject* parent) : WSolidColor(parent)
{
    Q_UNUSED(registeredWPage)
}

// The margins rectangle carries four distances, read from its edges. QRect(QPoint(10, 20),
// QPoint(30, 40)) means left 10, top 20, right 30, bottom 40; the x, y, width, height form would
// give other right and bottom values.
WPage::WPage(const QSize& paperSize, const QColor& colour, const QRect& margins, QObject* parent)
    : WSolidColor(parent, colour), m_paperSize(paperSize), m_left(margins.left()), m_top(margins.top()),
      m_right(margins.right()), m_bottom(margins.bottom())
{
    setScaleMode(ScaleMax);
    setClickable(true);
}

WPage::~WPage() = default;

QRect WPage::marginRect() const
{
    const QSize c = contentsSize();
    // Both corners of a QRect are inclusive, hence the - 1. With contents 800 wide and a right
    // margin of 50 the right edge is 749, leaving columns 750 to 799 free.
    return QRect(QPoint(m_left, m_top), QPoint(c.width() - m_right - 1, c.height() - m_bottom - 1));
}

QSize WPage::contentsSize() const
{
    // The height follows the page when it is laid out taller than its paper: paper of 800 by 1000
    // shown 1200 high gives 800 by 1200, and marginRect() grows with it.
    return QSize(m_paperSize.width(), qMax(m_paperSize.height(), absoluteGeometry().height()));
}

void WPage::printContents(QPainter& painter)
{
    // A hidden page is shown for the base call alone and hidden again afterwards; a visible page
    // has its state left untouched.
    const bool wasVisible = visible();
    if (!wasVisible)
        setVisible(true);
    WSolidColor::printContents(painter);
    if (!wasVisible)
        setVisible(false);
}

void WPage::saveData(WXmlSerializer& s) const
{
    s.addDataItem(QStringLiteral("PaperSize"), m_paperSize);
}

bool WPage::loadData(WXmlSerializer& s)
{
    return s.loadDataItem(QStringLiteral("PaperSize"), m_paperSize);
}

bool WPage::willAcceptDrop(const QString& className, const QString&) const
{
    return className != QLatin1String("WDrawableStack") && className != QLatin1String("WGrid");
}

void WPage::acceptDrop(QString xmlObject, const QRect& localGeometry, int pasteFlags)
{
    // The text body and its paragraphs are the document model's, known here
    // by their classes.
    WDrawable* body = nullptr;
    for (QObject* child : children())
        if (auto* d = qobject_cast<WDrawable*>(child); d && d->inherits("WAbstractSubdocument")) {
            body = d;
            break;
        }
    if (!body)
        return;
    WDrawable* target = nullptr;
    QRect inTarget;
    for (const QPointer<WDrawable>& child : body->childDrawables()) {
        if (!child || !child->inherits("WParagraph") || !child->visible())
            continue;
        // The paragraph reads the drop in its own coordinates.
        target = child;
        // The target is set before the test, so the last shown paragraph remains if none matches.
        // A drop mapped to y 55 in a paragraph 40 high moves on; mapped to y 15 in the next one,
        // it stops there.
        inTarget = child->inverseRelativeMatrix(this).mapRect(localGeometry);
        if (inTarget.top() < child->height())
            break;
    }
    if (target)
        target->acceptDrop(xmlObject, inTarget, pasteFlags);
}

void WPage::setPaperSize(const QSize& size)
{
    m_paperSize = size;
    emit contentsChanged();
}

void WPage::setLeftMargin(int m) { m_left = m; marginsChanged(); }
void WPage::setTopMargin(int m) { m_top = m; marginsChanged(); }
void WPage::setRightMargin(int m) { m_right = m; marginsChanged(); }
void WPage::setBottomMargin(int m) { m_bottom = m; marginsChanged(); }

void WPage::setMargins(const QRect& margins)
{
    // All four values are stored before the single marginsChanged(), so the body is not placed by
    // a mix of old and new margins.
    m_left = margins.left();
    m_top = margins.top();
    m_right = margins.right();
    m_bottom = margins.bottom();
    marginsChanged();
}

void WPage::marginsChanged()
{
    // The body is the page's own text region (a region inside a frame on
    // the page is the frame's): it is found by its class, which lives in a
    // layer above this one.
    const QRect inside = marginRect();
    // children() lists direct children, which leaves out a region inside a frame. The geometry
    // test spares a body already in place another layout.
    for (QObject* child : children())
        if (auto* body = qobject_cast<WDrawable*>(child); body && body->inherits("WAbstractSubdocument"))
            if (body->geometry() != inside)
                body->setGeometry(inside);
    invalidate();
}

void WPage::copyContents(const WDrawable* source)
{
    // The fields are assigned directly after the base copy, so no signal is emitted and no body is
    // moved from here.
    WSolidColor::copyContents(source);
    if (auto* other = qobject_cast<const WPage*>(source)) {
        m_paperSize = other->m_paperSize;
        m_left = other->m_left;
        m_top = other->m_top;
        m_right = other->m_right;
        m_bottom = other->m_bottom;
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WPage.cpp"
