/*
 * Lays out the pictures of a symbol from left to right and shows or hides some of them by flag and
 * file name. Parts come from a CML symbol, from setQualifier() or from saved data; they are
 * created as children of the symbol and held by index in m_parts as guarded pointers. The
 * reconstruct() without arguments works out visibility, positions and the content size, and a flag
 * change or a changed child leads back to it. While m_layingOut is set, changes of the children
 * start no further layout.
 */
#include "WSymbol.h"

#include "WCmlSymbol.h"
#include "WDrawableFactory.h"
#include "WDrawableServices.h"
#include "WGraphic.h"
#include "WSymbolPictureSource.h"
#include "WXmlSerializer.h"

#include <QDomElement>
#include <cmath>

namespace {
WDrawable* createWSymbol(QObject* parent) { return new WSymbol(parent); }
const bool registeredWSymbol = WDrawableFactory::instance().registerDrawable(QStringLiteral("WSymbol"), createWSymbol);

// Whether a part's file is the qualifier picture the fragment names. Stored
// names use either separator, and a metafile name is served by the picture
// of another format under the same name, so only the name without its
// extension counts.
bool holds(QString file, const char* fragment, Qt::CaseSensitivity cs = Qt::CaseInsensitive)
{
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString stem = QString::fromLatin1(fragment);
    // The extension is cut only when the last dot follows the last slash, so a dot in a folder
    // name is left alone. "ppavix/i/i.emf" becomes "ppavix/i/i".
    const qsizetype dot = stem.lastIndexOf(QLatin1Char('.'));
    if (dot > stem.lastIndexOf(QLatin1Char('/')))
        stem.truncate(dot);
    // The match must end at a dot or at the end of the name, so "ppavix/i/i" is found in
    // "ppavix/i/i.svg" but not in "ppavix/i/it 1.svg". After a failed spot the search moves on by
    // one character, as a later one may fit.
    for (qsizetype at = file.indexOf(stem, 0, cs); at >= 0; at = file.indexOf(stem, at + 1, cs)) {
        const qsizetype end = at + stem.size();
        if (end == file.size() || file.at(end) == QLatin1Char('.'))
            return true;
    }
    return false;
}
constexpr int kItalian = 9; // WCml::Language
} // namespace

WSymbol::WSymbol(QObject* parent) : WDrawable(parent)
{
    Q_UNUSED(registeredWSymbol)
    setScaleMode(ScaleMax);
}

WSymbol::~WSymbol() = default;

// Replaces the part at an index. The old picture is deleted first, since overwriting the map entry
// alone would leave it behind as a child of the symbol.
WGraphic* WSymbol::newPart(int index)
{
    if (WGraphic* old = m_parts.value(index).data())
        delete old;
    auto* part = new WGraphic(this);
    m_parts.insert(index, part);
    return part;
}

void WSymbol::reconstruct(const WCmlSymbol& symbol)
{
    // Main first, then the left column, the right column and the top.
    const struct {
        int index;
        QString path;
    } positions[] = {{Main, symbol.main()},           {TopLeft, symbol.topleft()},
                     {BottomLeft, symbol.bottomleft()}, {FullLeft, symbol.fullleft()},
                     {TopRight, symbol.topright()},     {BottomRight, symbol.bottomright()},
                     {FullRight, symbol.fullright()},   {Top, symbol.top()}};
    WSymbolPictureSource& source = WSymbolPictureSource::current();
    for (const auto& p : positions) {
        const QString decoded = source.resolve(p.path, m_showColor);
        // Main gets a part even when its path resolves to nothing; the other positions get one
        // only for a resolved picture.
        if (p.index != Main && decoded.isEmpty())
            continue;
        WGraphic* part = newPart(p.index);
        part->setSelectable(false);
        part->setFilename(decoded);
    }
    reconstruct();
}

void WSymbol::setQualifier(int index, const QString& file)
{
    WGraphic* part = getGraphic(index);
    if (!part) {
        part = new WGraphic(this);
        m_parts.insert(index, part);
    }
    part->setFilename(file);
}

// The width follows the picture's aspect and is cut to whole units: contents of 300 by 200 at
// height 500 give int(1.5 * 500) = 750.
int WSymbol::positionGraphic(WGraphic* part, int x, int y, int height)
{
    const QSize c = part->contentsSize();
    // A picture of no height takes no width.
    const int w = c.height() > 0 ? int(double(c.width()) / c.height() * height) : 0;
    part->setGeometry(x, y, w, height);
    return w;
}

bool WSymbol::isItAPronoun(const QString& file)
{
    static const char* const fragments[] = {
        "ppavix/y/you.emf",          "ppavix languages/your plural.emf", "pellix pavix/o/our 1.emf",
        "pellix pavix/m/my.emf",     "pellix pavix/y/your.emf",          "ppavix/w/we.emf",
        "ppavix/y/you plural.emf",   "ppavix/i/i.emf",                   "ppavix/$/3rd person s.emf",
        "ppavix/$/3rd person pl.emf", "ppavix/t/they.emf",               "ppavix languages/who.emf",
        "ppavix/p/person.emf",       "ppavix/i/it plural.emf",           "ppavix/i/it 1.emf",
        "pellix pavix/t/their.emf",  "ppavix languages/posessive.emf",   "pellix pavix/i/its.emf",
        "pellix pavix/i/its plural.emf"};
    for (const char* f : fragments) {
        if (holds(file, f))
            return true;
    }
    return false;
}

// Italian shows a second pronoun picture of a word (the subject the verb
// form implies) only while pronouns are shown.
bool WSymbol::isItalianPronounPicture(const QString& file)
{
    static const char* const names[] = {"3rd person pl.emf", "3rd person s.emf", "you plural.emf",
                                        "you.emf", "we.emf", "i.emf", "he.emf", "she.emf"};
    for (const char* n : names) {
        if (holds(file, n, Qt::CaseSensitive))
            return true;
    }
    return false;
}

bool WSymbol::isLaterSymbolOfItsPicword() const
{
    // A picword keeps its symbols as its symbol children, in order.
    const WDrawable* word = parentDrawable();
    if (!word || !word->inherits("WPicword"))
        return false;
    // Counts symbols only, so other children of the word do not shift the position. With two
    // symbols the first gets position 0 and the second 1, and just the second returns true; a
    // symbol not in the list stays at -1 and returns false.
    int position = -1;
    int symbols = 0;
    for (const QPointer<WDrawable>& child : word->childDrawables()) {
        if (!qobject_cast<const WSymbol*>(child.data()))
            continue;
        if (child.data() == this)
            position = symbols;
        ++symbols;
    }
    return symbols > 1 && position >= 1;
}

void WSymbol::reconstruct()
{
    // The former value is put back at the end, so a layout run inside a guarded stretch does not
    // lift the guard early.
    const bool wasLayingOut = m_layingOut;
    m_layingOut = true;
    int x = 0;
    // Left column: placed and counted even when hidden.
    int leftColumn = 0;
    if (WGraphic* tl = getGraphic(TopLeft))
        leftColumn = positionGraphic(tl, 0, 0, 250);
    if (WGraphic* bl = getGraphic(BottomLeft))
        leftColumn = qMax(leftColumn, positionGraphic(bl, 0, 250, 250));
    x = leftColumn;
    if (WGraphic* fl = getGraphic(FullLeft)) {
        if (isItAPronoun(fl->filename()))
            fl->setVisible(m_showPronouns);
        if (fl->visible())
            x += positionGraphic(fl, x, 0, 500);
    }
    WGraphic* main = getGraphic(Main);
    if (main) {
        // Outside Italian the main picture is turned on at each layout, which also undoes a hiding
        // made while Italian was in use. In Italian only the second and later symbols of a picword
        // can follow the pronoun flag.
        if (WDrawableServices::current().userLanguage() != kItalian)
            main->setVisible(true);
        else if (isLaterSymbolOfItsPicword() && isItalianPronounPicture(main->filename()))
            main->setVisible(m_showPronouns);
    }
    // A missing or hidden main picture adds no width, so the right-hand parts move up to the left
    // ones.
    if (main && main->visible()) {
        WGraphic* top = getGraphic(Top);
        // f is the width of the top picture, g that of the main one. A visible top picture takes
        // the upper 100 units and leaves the main one 400; otherwise the main picture gets the
        // full 500.
        int f = 0;
        int g = 0;
        if (top) {
            top->setVisible(m_showTense);
            if (top->visible()) {
                f = positionGraphic(top, x, 0, 100);
                g = positionGraphic(main, x, 100, 400);
            }
        }
        if (!top || !top->visible())
            g = positionGraphic(main, x, 0, 500);
        // The narrower of the two is centred on the wider, which sets the advance. With f = 100
        // and g = 300 the top picture moves right by 100 and x grows by 300.
        if (g > f) {
            if (top && top->visible())
                top->moveBy((g - f) / 2, 0);
            x += g;
        } else {
            main->moveBy((f - g) / 2, 0);
            x += f;
        }
    }
    if (WGraphic* fr = getGraphic(FullRight)) {
        if (holds(fr->filename(), "ppavix/e/er.emf") || holds(fr->filename(), "ppavix/e/est.emf"))
            fr->setVisible(m_showErEst);
        if (fr->visible())
            x += positionGraphic(fr, x, 0, 500);
    }
    int w5 = 0;
    int w6 = 0;
    if (WGraphic* tr = getGraphic(TopRight)) {
        if (holds(tr->filename(), "ppavix/p/plural.emf"))
            tr->setVisible(m_showPlural);
        if (tr->visible())
            w5 = positionGraphic(tr, x, 0, 250);
    }
    if (WGraphic* br = getGraphic(BottomRight)) {
        if (holds(br->filename(), "ppavix/t/the_rev.emf"))
            br->setVisible(m_showDemonstratives);
        if (holds(br->filename(), "pellix pavix/s/small.emf"))
            br->setVisible(m_showDiminutives);
        if (holds(br->filename(), "pellix pavix/b/big.emf"))
            br->setVisible(m_showDiminutives);
        if (br->visible())
            w6 = positionGraphic(br, x, 250, 250);
    }
    // The two right corners share a column as wide as the wider picture; a hidden one counts as 0
    // here.
    x += qMax(w5, w6);
    m_contentsWidth = x;
    m_contentsHeight = 500;
    m_layingOut = wasLayingOut;
}

// A changed part can alter the widths, so the layout is redone before contentsChanged() passes the
// news on. Changes raised during a layout or by loadChildren() are ignored.
void WSymbol::childContentsChanged()
{
    if (m_layingOut)
        return;
    reconstruct();
    emit contentsChanged();
}

bool WSymbol::setFlag(bool& flag, bool on)
{
    if (flag == on)
        return false;
    flag = on;
    reconstruct();
    emit contentsChanged();
    return true;
}

void WSymbol::setShowPlural(bool on) { setFlag(m_showPlural, on); }
void WSymbol::setShowTense(bool on) { setFlag(m_showTense, on); }
void WSymbol::setShowErEst(bool on) { setFlag(m_showErEst, on); }
void WSymbol::setShowPronouns(bool on) { setFlag(m_showPronouns, on); }
void WSymbol::setShowDemonstratives(bool on) { setFlag(m_showDemonstratives, on); }
void WSymbol::setShowDiminutives(bool on) { setFlag(m_showDiminutives, on); }
void WSymbol::setShowColor(bool on) { setFlag(m_showColor, on); }

void WSymbol::reconstructForColour()
{
    for (int i = Main; i <= Top; ++i) {
        WGraphic* part = getGraphic(i);
        if (!part || part->filename().isEmpty() || part->filename().contains(QLatin1String("://")))
            continue;
        QString file = part->filename();
        if (m_showColor) {
            // The slashes on both sides keep a path already in the colour folder from matching:
            // "/graphics/a.svg" becomes "/graphics_co/a.svg", and a second run changes nothing.
            file.replace(QLatin1String("/graphics/"), QLatin1String("/graphics_co/"));
            file.replace(QLatin1String("/qualifiers/"), QLatin1String("/qualifiers_co/"));
        } else {
            file.replace(QLatin1String("/graphics_co/"), QLatin1String("/graphics/"));
            file.replace(QLatin1String("/qualifiers_co/"), QLatin1String("/qualifiers/"));
        }
        part->setFilename(file);
    }
}

void WSymbol::recolourBackground(const QColor& color)
{
    for (const QPointer<WGraphic>& part : std::as_const(m_parts)) {
        if (part)
            part->setBackgroundColor(color);
    }
}

void WSymbol::setCmlSymbolObject(WCmlSymbol* symbol) const
{
    if (!symbol)
        return;
    // Each part with the CML field that names its picture.
    struct PartField
    {
        Part part;
        void (WCmlSymbol::*set)(const QString&);
    };
    static const PartField fields[] = {
        {Main, &WCmlSymbol::setMain},           {FullLeft, &WCmlSymbol::setFullleft},
        {TopLeft, &WCmlSymbol::setTopleft},     {BottomLeft, &WCmlSymbol::setBottomleft},
        {FullRight, &WCmlSymbol::setFullright}, {TopRight, &WCmlSymbol::setTopright},
        {BottomRight, &WCmlSymbol::setBottomright}, {Top, &WCmlSymbol::setTop},
        {Extra, &WCmlSymbol::setExtra}};
    for (const PartField& field : fields) {
        // A position without a part is passed over, so the CML symbol keeps what it held there.
        if (WGraphic* part = getGraphic(field.part))
            (symbol->*field.set)(part->filename());
    }
}

void WSymbol::saveChildren(WXmlSerializer& s) const
{
    const QDomElement node = s.currentNode();
    for (int i = Main; i <= Top; ++i) {
        WGraphic* part = getGraphic(i);
        if (!part)
            continue;
        // The part index goes into the tag, so loadChildren() can put each picture back in its
        // position. Returning to node afterwards keeps the next tag beside this one rather than
        // inside it.
        s.setCurrentNode(s.addIndexedTag(QStringLiteral("GraphicMap"), i));
        part->serialize(s);
        s.setCurrentNode(node);
    }
}

bool WSymbol::loadChildren(WXmlSerializer& s)
{
    const QDomElement node = s.currentNode();
    // Holds off childContentsChanged() while parts are still arriving; the single reconstruct()
    // below lays out the full set.
    m_layingOut = true;
    for (int i = Main; i <= Top; ++i) {
        if (!s.loadIndexedTag(QStringLiteral("GraphicMap"), i))
            continue;
        QList<QDomElement> list;
        s.loadChildDrawables(list, QStringLiteral("WGraphic"));
        if (!list.isEmpty()) {
            auto* part = new WGraphic(this);
            s.setCurrentNode(list.first());
            part->deserialize(s);
            m_parts.insert(i, part);
        }
        s.setCurrentNode(node);
    }
    m_layingOut = false;
    reconstruct();
    return true;
}

void WSymbol::copyContents(const WDrawable* source)
{
    auto* other = qobject_cast<const WSymbol*>(source);
    if (!other)
        return;
    m_contentsWidth = other->m_contentsWidth;
    m_contentsHeight = other->m_contentsHeight;
    m_parts.clear();
    const auto sourceChildren = other->childDrawables();
    const auto ownChildren = childDrawables();
    for (int i = Main; i <= Top; ++i) {
        WGraphic* part = other->getGraphic(i);
        if (!part)
            continue;
        // Parts are matched by their place in the child lists: if the source's Top is its child 2,
        // this symbol's child 2 becomes Top. The children must therefore have been copied already,
        // in the same order; a place out of range or not holding a WGraphic gives no part.
        const int position = int(sourceChildren.indexOf(part));
        if (position < 0 || position >= ownChildren.size())
            continue;
        if (auto* mine = qobject_cast<WGraphic*>(ownChildren.at(position).data()))
            m_parts.insert(i, mine);
    }
}

WSymbol& WSymbol::operator=(const WSymbol& other)
{
    assignFrom(&other);
    m_parts = other.m_parts;
    m_showPlural = other.m_showPlural;
    m_showTense = other.m_showTense;
    m_showErEst = other.m_showErEst;
    m_showColor = other.m_showColor;
    m_showPronouns = other.m_showPronouns;
    m_showDemonstratives = other.m_showDemonstratives;
    m_showDiminutives = other.m_showDiminutives;
    return *this;
}

// The meta-object code of this class, compiled with it.
#include "moc_WSymbol.cpp"
