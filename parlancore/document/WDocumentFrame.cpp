/*
 * Gives a frame one text region, which can be created through the drawable factory, handed in,
 * loaded from XML or found among the children after a copy. All of these routes go through
 * adopt(), which stores the pointer and connects the frame's signals to the region. A resize only
 * restarts a timer; when that runs out, subdocumentResized() reaches the region's
 * docNeedsReconstruct(). The region can vanish at any time, since the frame holds it in a
 * QPointer, so the methods that need it test it first.
 */
#include "WDocumentFrame.h"

#include "WAbstractSubdocument.h"
#include "WCreateDetails.h"
#include "WDrawableFactory.h"
#include "WLogger.h"
#include "WParagraph.h"
#include "WTracer.h"
#include "WXmlSerializer.h"
#include "WXmlSettings.h"

#include <QDomElement>
#include <QTimerEvent>

namespace {
WDrawable* createWDocumentFrame(QObject* parent) { return new WDocumentFrame(parent); }
const bool registeredWDocumentFrame =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WDocumentFrame"), createWDocumentFrame);
// Both the factory key for a new region and the type loadChildren() looks for in saved XML, so the
// two have to stay the same.
const QString subdocumentType = QStringLiteral("WSubdocument");
// A burst of resizes asks for one layout this long after the last one.
constexpr int resizeSettleMs = 250;
} // namespace

WDocumentFrame::WDocumentFrame(QObject* parent) : WFrame(parent)
{
    Q_UNUSED(registeredWDocumentFrame)
    setSelectable(true);
    setClickable(true);
    // Text of the drawable this frame lies on flows round the frame.
    if (WDrawable* owner = parentDrawable()) {
        // Stops at the first text region among the owner's children; further ones are not told
        // when this frame moves.
        for (const QPointer<WDrawable>& c : owner->childDrawables()) {
            if (auto* text = qobject_cast<WAbstractSubdocument*>(c.data())) {
                connect(this, &WDrawable::geometryChanged, text, &WAbstractSubdocument::rewrapAroundBlocks);
                break;
            }
        }
    }
    // WFrame's constructor has read defaults already, but during it metaObject() was still
    // WFrame's, so it got the values stored for "WFrame". Here the class name is WDocumentFrame,
    // and so are the stored values and the writeHardDefaults() that fills them in.
    readDefaults();
    setOldGeometry(QRect(-1, -1, -1, -1));
}

WDocumentFrame::WDocumentFrame(const QRect& geometry, QObject* parent, bool createSubdoc) : WDocumentFrame(parent)
{
    setGeometry(geometry);
    setOldGeometry(geometry);
    // The geometry must be set before this: createSubdocument() sizes the region from
    // getAvailableSpace(), which works from the frame's width and height.
    if (createSubdoc)
        createSubdocument(true);
    m_topLeftCell = QPoint();
    m_bottomRightCell = QPoint();
}

WAbstractSubdocument* WDocumentFrame::subdocument() const
{
    return m_subdocument.data();
}

WDocumentFrame::~WDocumentFrame()
{
    if (m_resizeTimer)
        killTimer(m_resizeTimer);
}

// Takes the region as the frame's text without reparenting it or emitting subdocumentChanged();
// callers do that where it is needed. Null just clears the pointer.
void WDocumentFrame::adopt(WAbstractSubdocument* subdocument)
{
    m_subdocument = subdocument;
    if (!subdocument)
        return;
    // Unique, because loadChildren() adopts the same region a second time; a plain connection
    // would then lay the text out twice for one resize.
    connect(this, &WDocumentFrame::subdocumentResized, subdocument, &WAbstractSubdocument::docNeedsReconstruct,
            Qt::UniqueConnection);
    connect(this, &WFrame::backgroundColorChanged, subdocument, &WAbstractSubdocument::setBackgroundColour,
            Qt::UniqueConnection);
}

void WDocumentFrame::createSubdocument(bool seeSymbols)
{
    if (m_subdocument)
        return;
    // New text in a cell is smaller than in a document.
    WCreateDetails& details = WCreateDetails::current();
    // The reference writes into the object that current() hands out, so these values remain set
    // there after this method returns.
    details.italic = false;
    details.underline = false;
    details.shadow = false;
    details.size = 1000;
    details.weight = 50;
    details.picwordHeight = 80;
    details.symbolHeight = 2000;
    details.potentialSymbolHeight = 2000;
    QPointer<WDrawable> made = WDrawableFactory::instance().constructDrawable(subdocumentType, this);
    auto* text = qobject_cast<WAbstractSubdocument*>(made.data());
    // Without a registered text engine nothing usable comes back. Whatever was made instead is
    // deleted, and m_subdocument stays null.
    if (!text) {
        delete made.data();
        return;
    }
    text->setSizingType(m_sizingType);
    text->setSeeSymbols(seeSymbols);
    text->setBackgroundColour(bgColor());
    const QRect space = getAvailableSpace();
    text->setGeometry(space);
    text->setAvailableHeight(space.height());
    text->setDisplayMode(WAbstractSubdocument::FrameDisplay);
    text->startEmptyDocument();
    adopt(text);
    // Emitted last, so that a receiver already finds the filled region through subdocument().
    emit subdocumentChanged(text);
}

// The frame becomes the region's parent and deletes the one it had. Receivers see two signals:
// subdocumentChanged(nullptr) from the removal, then one with the new region. Null is ignored;
// removeSubdocument() is the way to clear.
void WDocumentFrame::setSubdocument(WAbstractSubdocument* subdocument)
{
    // The comparison has to come before the removal, which would otherwise delete the very region
    // being set.
    if (!subdocument || subdocument == m_subdocument)
        return;
    removeSubdocument();
    subdocument->reparent(this);
    adopt(subdocument);
    emit subdocumentChanged(subdocument);
}

// Deletes the region and emits the signal even when there was none.
void WDocumentFrame::removeSubdocument()
{
    delete m_subdocument.data();
    m_subdocument = nullptr;
    emit subdocumentChanged(nullptr);
}

// Without a region the sizing type stays as it was, too; setSizingType() changes it regardless.
void WDocumentFrame::frameScaleFit()
{
    if (!m_subdocument)
        return;
    m_sizingType = ScaleFit;
    m_subdocument->setSizingType(ScaleFit);
    m_subdocument->setDisplayMode(WAbstractSubdocument::FrameDisplay);
}

// Gives the region the largest size with the proportions of its contents that fits the available
// space. In a space of 200 by 100, contents of 100 by 100 get 100 by 100, and contents of 400 by
// 100 get 200 by 50.
void WDocumentFrame::frameNoScaleNoFit()
{
    if (!m_subdocument)
        return;
    m_sizingType = NoScaleNoFit;
    m_subdocument->setSizingType(NoScaleNoFit);
    const QRect space = getAvailableSpace();
    const int w = space.width();
    const int h = space.height();
    const QSize text = m_subdocument->contentsSize();
    QSize size(w, h);
    // Text without an extent takes the whole space.
    if (text.width() > 0 && text.height() > 0 && h > 0) {
        const double ratio = double(text.width()) / text.height();
        // A space wider in proportion than the text is limited by its height, otherwise by its
        // width.
        if (double(w) / h > ratio)
            size = QSize(int(ratio * h), h);
        else
            size = QSize(w, int(w / ratio));
    }
    m_subdocument->setSize(size);
    m_subdocument->setDocumentWidth(-1);
    m_subdocument->setAvailableHeight(size.height());
}

void WDocumentFrame::updateDefaultsForDocs(bool seePlurals, bool seeErEst, bool seeTense, bool seeInColor,
                                           int skinTone, const QColor& lineColor, bool showSymbol,
                                           bool seePronouns, bool seeDims, bool seeDemos)
{
    Q_UNUSED(showSymbol)
    if (!m_subdocument)
        return;
    m_subdocument->setSeePlurals(seePlurals);
    m_subdocument->setSeeErEst(seeErEst);
    m_subdocument->setSeeTense(seeTense);
    m_subdocument->setSeeInColor(seeInColor);
    m_subdocument->setSkinTone(skinTone);
    m_subdocument->setSymbolLineColour(lineColor);
    m_subdocument->setSeePronouns(seePronouns);
    m_subdocument->setSeeDims(seeDims);
    m_subdocument->setSeeDemos(seeDemos);
}

// True means the click was used up, which is also the answer when the region is hidden, has no
// paragraphs or has no run near the point. WFrame gets the click only when there is no button or
// no region.
bool WDocumentFrame::clicked(const QPoint& point, Qt::MouseButton button, ModifierState modifiers)
{
    if (button == Qt::NoButton || !m_subdocument)
        return WFrame::clicked(point, button, modifiers);
    if (m_subdocument->isHidden())
        return true;
    const QList<WParagraph*> paragraphs = m_subdocument->listParagraphs();
    if (paragraphs.isEmpty())
        return true;
    // The paragraph at the click's height; the last takes clicks below it.
    const int y = point.y() - m_subdocument->top();
    // With paragraph bottoms at 20, 40 and 60, a y of 30 stops at index 1, and a y of 90 runs on
    // to index 2. The i + 1 test keeps the index on the last paragraph.
    int i = 0;
    while (i + 1 < paragraphs.size() && paragraphs.at(i)->bottom() < y)
        ++i;
    WParagraph* paragraph = paragraphs.at(i);
    QPoint local = paragraph->pointFromAncestor(this, point);
    // A click in the margin left of the paragraph counts as one at its left edge.
    if (local.x() < 0)
        local.setX(0);
    int charIndex = 0;
    WText* run = paragraph->getNearestTextOnLine(local, &charIndex, -1);
    if (!run)
        return true;
    return m_subdocument->textRunClicked(run, charIndex, button, int(modifiers));
}

void WDocumentFrame::resized(const QSize& size)
{
    WFrame::resized(size);
    if (m_resizeTimer)
        killTimer(m_resizeTimer);
    // Each resize replaces the running timer, so resizes at 0, 100 and 200 ms lead to one layout
    // at about 450 ms.
    m_resizeTimer = startTimer(resizeSettleMs);
}

void WDocumentFrame::timerEvent(QTimerEvent* event)
{
    // Timers other than the resize timer belong to the base class. The zero test covers the state
    // in which no resize is pending.
    if (event->timerId() != m_resizeTimer || !m_resizeTimer) {
        WFrame::timerEvent(event);
        return;
    }
    // Qt timers repeat until killed. The id is cleared before the signal so that resizePending()
    // is already false for receivers, and a resize made by one of them starts a fresh timer.
    killTimer(m_resizeTimer);
    m_resizeTimer = 0;
    emit subdocumentResized();
}

// Called by readDefaults() when a stored value is missing. It has to write all seven keys read
// there, or the second reading fails as well.
void WDocumentFrame::writeHardDefaults()
{
    W_TRACER(WLogger::GUI)(WLogger::Warning,
                           "WDocumentFrame: writing hard defaults. Check defaults code if this is not first time run.");
    writeDefault("borderWidth", QStringLiteral("3"));
    writeDefault("lineThickness", QStringLiteral("4"));
    writeDefault("cornerRadius", QStringLiteral("20"));
    writeDefault("internalSpace", QStringLiteral("2"));
    writeDefault("borderColor", WXmlSettings::colorToString(QColor(0, 0, 255, 0)));
    writeDefault("lineColor", WXmlSettings::colorToString(QColor(255, 0, 0, 255)));
    writeDefault("bgColor", WXmlSettings::colorToString(QColor(255, 255, 255, 255)));
}

void WDocumentFrame::saveData(WXmlSerializer& s) const
{
    WFrame::saveData(s);
    s.addDataItem(QStringLiteral("SizingType"), int(m_sizingType));
    s.addDataItem(QStringLiteral("TopLeft"), m_topLeftCell);
    s.addDataItem(QStringLiteral("BottomRight"), m_bottomRightCell);
}

bool WDocumentFrame::loadData(WXmlSerializer& s)
{
    bool ok = WFrame::loadData(s);
    int sizing = m_sizingType;
    ok = ok && s.loadDataItem(QStringLiteral("SizingType"), sizing);
    // Any number other than ScaleFit's loads as NoScaleNoFit, so a file cannot put an undefined
    // value into the enum.
    if (ok)
        m_sizingType = sizing == ScaleFit ? ScaleFit : NoScaleNoFit;
    ok = ok && s.loadDataItem(QStringLiteral("TopLeft"), m_topLeftCell);
    ok = ok && s.loadDataItem(QStringLiteral("BottomRight"), m_bottomRightCell);
    return ok;
}

void WDocumentFrame::saveChildren(WXmlSerializer& s) const
{
    WFrame::saveChildren(s);
    // WFrame::saveChildren() has put the current node back by now, so the region is written beside
    // the childContainers tag, not inside it.
    if (m_subdocument)
        m_subdocument->serialize(s);
}

bool WDocumentFrame::loadChildren(WXmlSerializer& s)
{
    const QDomElement node = s.currentNode();
    WFrame::loadChildren(s);
    // The base class moves through the XML while it loads; the search for the text has to start
    // from this frame's own node again.
    s.setCurrentNode(node);
    QList<QDomElement> texts;
    const bool ok = s.loadChildDrawables(texts, subdocumentType);
    if (!texts.isEmpty()) {
        createSubdocument(true);
        if (m_subdocument) {
            // Just the first saved text is read, into the region that exists or was made a line
            // earlier.
            s.setCurrentNode(texts.first());
            m_subdocument->deserialize(s);
            // Repeats the adoption for a region just created, and makes sure of the connections
            // for one that was there before.
            adopt(m_subdocument);
        } else {
            W_TRACER(WLogger::GUI)(WLogger::Warning, "A document frame's text was not loaded: no text engine");
        }
    }
    s.setCurrentNode(node);
    return ok;
}

void WDocumentFrame::copyContents(const WDrawable* source)
{
    if (auto* other = qobject_cast<const WDocumentFrame*>(source)) {
        m_sizingType = other->m_sizingType;
        m_topLeftCell = other->m_topLeftCell;
        m_bottomRightCell = other->m_bottomRightCell;
        // The source's region must not be shared. The pointer goes to this frame's own first text
        // child instead, so the children have to be copied before this runs; with no such child
        // the frame ends up without text.
        m_subdocument = nullptr;
        for (const QPointer<WDrawable>& c : childDrawables()) {
            if (auto* text = qobject_cast<WAbstractSubdocument*>(c.data())) {
                adopt(text);
                break;
            }
        }
    }
    WFrame::copyContents(source);
}

#include "moc_WDocumentFrame.cpp"
