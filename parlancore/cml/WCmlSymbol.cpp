/*
 * Keeps, compares and converts a symbol: one symbol set and nine texts, written to and read from
 * XML and two kinds of binary stream. One writing template and one reading template serve both
 * stream kinds, so the field order is stated once for each direction and the two orders must
 * agree. The readers change the symbol through its setters, which also clear the node's hash. A
 * field added here has to be carried through assignment, comparison, the empty test, XML and both
 * templates.
 */
#include "WCmlSymbol.h"

#include "WCmlStreamReader.h"
#include "WCmlStreamWriter.h"

#include "WCmlStream.h"

const char *WCmlSymbol::sClassName = "WCmlSymbol";

// The base starts as a default node because the assignment brings over the node's part with
// copyNode().
WCmlSymbol::WCmlSymbol(const WCmlSymbol &other)
    : WCmlNode()
{
    *this = other;
}

// A null source leaves the defaults: the User set and null texts.
WCmlSymbol::WCmlSymbol(const cml__symbol *source)
{
    if (source)
        fromGSoap(source);
}

WCmlSymbol &WCmlSymbol::operator=(const WCmlSymbol &other)
{
    if (this == &other)
        return *this;
    m_symset = other.m_symset;
    m_topleft = other.m_topleft;
    m_topright = other.m_topright;
    m_bottomleft = other.m_bottomleft;
    m_bottomright = other.m_bottomright;
    m_fullleft = other.m_fullleft;
    m_fullright = other.m_fullright;
    m_top = other.m_top;
    m_extra = other.m_extra;
    m_main = other.m_main;
    copyNode(other);
    return *this;
}

// Compares the symbol set and the texts but not the id, which is left to the callers. QString
// treats null and empty as equal here, so that difference does not count.
bool WCmlSymbol::sameFields(const WCmlSymbol &other) const
{
    return m_symset == other.m_symset && m_topleft == other.m_topleft && m_topright == other.m_topright
        && m_bottomleft == other.m_bottomleft && m_bottomright == other.m_bottomright
        && m_fullleft == other.m_fullleft && m_fullright == other.m_fullright && m_top == other.m_top
        && m_extra == other.m_extra && m_main == other.m_main;
}

// Stricter than localCompare(): the ids must pass compareId() as well.
bool WCmlSymbol::operator==(const WCmlSymbol &other) const
{
    return sameFields(other) && compareId(&other);
}

// Each setter clears the node hash after storing, so that no hash of the earlier value is kept; a
// new setter needs the same call.
void WCmlSymbol::setSymset(WConcept::Symset value) { m_symset = value; clearNodeHash(); }
void WCmlSymbol::setMain(const QString &value) { m_main = value; clearNodeHash(); }
void WCmlSymbol::setTopleft(const QString &value) { m_topleft = value; clearNodeHash(); }
void WCmlSymbol::setTopright(const QString &value) { m_topright = value; clearNodeHash(); }
void WCmlSymbol::setBottomleft(const QString &value) { m_bottomleft = value; clearNodeHash(); }
void WCmlSymbol::setBottomright(const QString &value) { m_bottomright = value; clearNodeHash(); }
void WCmlSymbol::setFullleft(const QString &value) { m_fullleft = value; clearNodeHash(); }
void WCmlSymbol::setFullright(const QString &value) { m_fullright = value; clearNodeHash(); }
void WCmlSymbol::setTop(const QString &value) { m_top = value; clearNodeHash(); }
void WCmlSymbol::setExtra(const QString &value) { m_extra = value; clearNodeHash(); }

// The symbol set is not looked at: a symbol with a set but no text is empty.
bool WCmlSymbol::isEmpty() const
{
    return m_main.isEmpty() && m_topleft.isEmpty() && m_topright.isEmpty() && m_bottomleft.isEmpty()
        && m_bottomright.isEmpty() && m_fullleft.isEmpty() && m_fullright.isEmpty() && m_top.isEmpty()
        && m_extra.isEmpty();
}

bool WCmlSymbol::toXml(QDomElement &element) const
{
    // New nodes are created through the document that owns the element they are appended to.
    QDomDocument doc = element.ownerDocument();
    element.setAttribute(QStringLiteral("symset"), WConcept::symsetToString(m_symset));
    // The main element is written even when its text is empty, while the others below are left out
    // in that case.
    QDomElement main = doc.createElement(QStringLiteral("main"));
    main.appendChild(doc.createTextNode(m_main));
    element.appendChild(main);
    const QPair<const char *, const QString *> others[] = {
        { "bottomleft", &m_bottomleft }, { "bottomright", &m_bottomright }, { "extra", &m_extra },
        { "fullleft", &m_fullleft }, { "fullright", &m_fullright }, { "top", &m_top },
        { "topleft", &m_topleft }, { "topright", &m_topright },
    };
    for (const auto &item : others) {
        if (item.second->isEmpty())
            continue;
        QDomElement child = doc.createElement(QString::fromLatin1(item.first));
        child.appendChild(doc.createTextNode(*item.second));
        element.appendChild(child);
    }
    return true;
}

bool WCmlSymbol::fromXml(const QDomElement &element)
{
    // A missing or unknown name becomes User, the fallback of symsetFromString().
    setSymset(WConcept::symsetFromString(element.attribute(QStringLiteral("symset"))));
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        QString text;
        // Joins the direct text children only; text inside nested elements is not collected.
        for (QDomNode n = child.firstChild(); !n.isNull(); n = n.nextSibling()) {
            if (n.isText())
                text += n.toText().data();
        }
        // A child without text sets nothing, so the matching field keeps the value it had before
        // the call.
        if (text.isEmpty())
            continue;
        // Lower-casing makes "TopLeft" match topleft. Other tags are passed over without an error.
        const QString tag = child.tagName().toLower();
        if (tag == QLatin1String("main")) setMain(text);
        else if (tag == QLatin1String("topleft")) setTopleft(text);
        else if (tag == QLatin1String("topright")) setTopright(text);
        else if (tag == QLatin1String("bottomleft")) setBottomleft(text);
        else if (tag == QLatin1String("bottomright")) setBottomright(text);
        else if (tag == QLatin1String("fullleft")) setFullleft(text);
        else if (tag == QLatin1String("fullright")) setFullright(text);
        else if (tag == QLatin1String("top")) setTop(text);
        else if (tag == QLatin1String("extra")) setExtra(text);
    }
    return true;
}

// The cast yields null for a null pointer or another node type, so both compare as different. The
// flag has no effect on symbols.
bool WCmlSymbol::localCompare(const WCmlNode *other, bool) const
{
    const WCmlSymbol *symbol = dynamic_cast<const WCmlSymbol *>(other);
    return symbol && sameFields(*symbol);
}

namespace {
// Writes the set as a raw 32-bit value, then the texts with main last, the order in which
// readForm() takes them back.
template <class S>
S &writeForm(S &stream, const WCmlSymbol &symbol)
{
    WCmlStream::writeRaw(stream, qint32(symbol.symset()));
    stream << symbol.topleft() << symbol.topright() << symbol.bottomleft() << symbol.bottomright()
           << symbol.fullleft() << symbol.fullright() << symbol.top() << symbol.extra() << symbol.main();
    return stream;
}
} // namespace

QDataStream &operator<<(QDataStream &stream, const WCmlSymbol &symbol)
{
    return writeForm(stream, symbol);
}

WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlSymbol &symbol)
{
    return writeForm(stream, symbol);
}

namespace {
template <class S>
S &readForm(S &stream, WCmlSymbol &symbol)
{
    // Everything is read into locals first, so a set number out of range leaves the symbol
    // unchanged.
    const qint32 symset = WCmlStream::readRaw(stream);
    QString topleft, topright, bottomleft, bottomright, fullleft, fullright, top, extra, main;
    stream >> topleft >> topright >> bottomleft >> bottomright >> fullleft >> fullright >> top >> extra >> main;
    // Guards the cast below: a number outside Pelpavix to User marks the stream corrupt. The test
    // relies on those two being the lowest and highest values of the enum.
    if (symset < WConcept::Pelpavix || symset > WConcept::User) {
        WCmlStream::markCorrupt(stream);
        return stream;
    }
    symbol.setSymset(WConcept::Symset(symset));
    symbol.setTopleft(topleft);
    symbol.setTopright(topright);
    symbol.setBottomleft(bottomleft);
    symbol.setBottomright(bottomright);
    symbol.setFullleft(fullleft);
    symbol.setFullright(fullright);
    symbol.setTop(top);
    symbol.setExtra(extra);
    symbol.setMain(main);
    return stream;
}
} // namespace

QDataStream &operator>>(QDataStream &stream, WCmlSymbol &symbol)
{
    return readForm(stream, symbol);
}

WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlSymbol &symbol)
{
    return readForm(stream, symbol);
}
