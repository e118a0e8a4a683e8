/*
 * Turns a CML fragment into picwords and lays them out. setCml walks the body, and addElement
 * makes a picword for each non-blank word and stores it under a key built from the word's path.
 * layoutPicwords then reads the sorted keys back into paths and places column after column by
 * recursion. The numbering in addElement and the reading in layoutPicwordColumn must therefore
 * agree. Each setCml drops the earlier picwords and the extras with them, so extras have to be set
 * after it.
 */
#include "WCmlPreviewWidget.h"

#include "WAbstractSymbolisationClient.h"
#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlCAlt.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlBody.h"
#include "WCmlCS.h"
#include "WPicword.h"
#include "WText.h"

#include <QUrl>

WCmlPreviewWidget::WCmlPreviewWidget(WAbstractSymbolisationClient* client, QWidget* parent, Qt::WindowFlags flags)
    : WPreviewWidget(parent, flags), m_client(client)
{
    setScaleMode(WDrawable::ScaleMax);
    setContentsSize(QSize(100, 100));
    // A client handed in keeps its owner; one made here becomes a child of the widget and goes
    // with it. create() may give none, hence the second test before connecting.
    if (!m_client) {
        m_client = WAbstractSymbolisationClient::create();
        if (m_client)
            m_client->setParent(this);
    }
    if (m_client)
        connect(m_client, &WAbstractSymbolisationClient::symbolLookupComplete, this, &WCmlPreviewWidget::symbolFound);
}

WCmlPreviewWidget::~WCmlPreviewWidget() { clearPicwords(); }

QString WCmlPreviewWidget::stackToString(const QList<int>& path)
{
    // Padding makes the text order of the map agree with the order of the numbers: unpadded, "10"
    // would sort before "2". This holds up to 999 in each place.
    QStringList parts;
    for (int n : path)
        parts << QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    return parts.join(QLatin1Char(':'));
}

QList<int> WCmlPreviewWidget::stringToStack(const QString& key)
{
    QList<int> path;
    // Splitting an empty key would give one empty part and so the path {0} instead of an empty
    // path.
    if (key.isEmpty())
        return path;
    for (const QString& part : key.split(QLatin1Char(':')))
        path << part.toInt();
    return path;
}

void WCmlPreviewWidget::setFirstExtra(const QString& key, WDrawable* drawable)
{
    // A key not yet used gives null here, and deleting null does nothing. A drawable whose key has
    // no picword is kept but not placed.
    delete m_firstExtras.value(key);
    m_firstExtras.insert(key, drawable);
    layoutPicwords();
}

void WCmlPreviewWidget::setSecondExtra(const QString& key, WDrawable* drawable)
{
    delete m_secondExtras.value(key);
    m_secondExtras.insert(key, drawable);
    layoutPicwords();
}

void WCmlPreviewWidget::setCml(const WCml& cml)
{
    // While this is set layoutPicwords returns at once, so a half-built map is not laid out.
    m_updating = true;
    clearPicwords();
    // One path runs through all paragraphs and sentences without a reset: after a first sentence
    // of two words, the next sentence begins at column 2.
    QList<int> path{0};
    const WCmlBodyElementList& body = cml.body().elements();
    for (int p = 0; p < body.size(); ++p) {
        const auto* paragraph = dynamic_cast<const WCmlCP*>(body.at(p));
        if (!paragraph)
            continue;
        for (int s = 0; s < paragraph->sentences().size(); ++s) {
            const WCmlContentElementList& elements = paragraph->sentences().at(s).elements();
            for (int e = 0; e < elements.size(); ++e)
                addElement(elements.at(e), path);
        }
    }
    m_updating = false;
    layoutPicwords();
}

void WCmlPreviewWidget::addElement(const WCmlContentElement* element, QList<int>& path)
{
    if (auto* map = dynamic_cast<const WCmlCMap*>(element)) {
        // A word gets a picword of its own at its place; the next word
        // beside it takes the next place.
        if (map->text().trimmed().isEmpty())
            return;
        auto* picword = new WPicword(this);
        picword->setupEmpty(false, m_symbols != nullptr);
        WCmlCMap last(*map);
        last.setText(map->text().trimmed());
        picword->updateFromCmap(last, m_symbols, false);
        picword->setVisible(true);
        m_picwords.insert(stackToString(path), picword);
        ++path.last();
        return;
    }
    auto* list = dynamic_cast<const WCmlAltList*>(element);
    if (!list)
        return;
    // A list adds two levels, the alternative and the place within it. In column 2 the second word
    // of the first alternative gets {2, 0, 1} and the first word of the second gets {2, 1, 0};
    // afterwards the path is {3}. A list without words still uses up its number, which leaves no
    // gap in the layout.
    path.append(0);
    for (int a = 0; a < list->alternatives().size(); ++a) {
        path.append(0);
        const WCmlContentElementList& elements = list->alternatives().at(a).elements();
        for (int e = 0; e < elements.size(); ++e)
            addElement(elements.at(e), path);
        path.removeLast();
        ++path.last();
    }
    path.removeLast();
    ++path.last();
}

void WCmlPreviewWidget::clearPicwords()
{
    for (WPicword* p : std::as_const(m_picwords))
        delete p;
    for (WDrawable* d : std::as_const(m_firstExtras))
        delete d;
    for (WDrawable* d : std::as_const(m_secondExtras))
        delete d;
    // The maps must be emptied too, since setFirstExtra and setSecondExtra delete what they still
    // find under a key.
    m_picwords.clear();
    m_firstExtras.clear();
    m_secondExtras.clear();
}

QStringList WCmlPreviewWidget::symbolsMatching(const QList<int>& path) const
{
    const QString prefix = stackToString(path);
    QStringList keys;
    for (auto it = m_picwords.cbegin(); it != m_picwords.cend(); ++it)
        if (it.key().startsWith(prefix))
            keys << it.key();
    return keys;
}

void WCmlPreviewWidget::layoutPicwords()
{
    if (m_updating)
        return;
    int width = 0;
    int height = -1;
    int lastColumn = -1;
    bool any = false;
    for (auto it = m_picwords.cbegin(); it != m_picwords.cend(); ++it) {
        const QList<int> path = stringToStack(it.key());
        // Keys of one column lie next to each other in the map, so comparing with the last column
        // is enough to lay out each column once.
        if (path.isEmpty() || (any && path.first() == lastColumn))
            continue;
        const QSize column = layoutPicwordColumn({path.first()}, width, 0);
        width += column.width();
        height = qMax(height, column.height());
        lastColumn = path.first();
        any = true;
    }
    setContentsSize(QSize(width, height));
    emit contentsSizeChanged(QSize(width, height));
}

namespace {
// Scales a drawable to the height 800, its aspect kept, at (x, y).
int placeExtra(WDrawable* d, int x, int y)
{
    const QSize own = d->contentsSize().isValid() && d->contentsSize().height() > 0 ? d->contentsSize() : d->size();
    // Contents of 400 by 200 become 1600 by 800. Without a height the width is 0, which avoids a
    // division by zero.
    const int w = own.height() > 0 ? int(double(own.width()) / own.height() * 800) : 0;
    d->setGeometry(x, y, w, 800);
    return w;
}
} // namespace

// Places all that lies under the path from (x, y) on and returns the room it takes, from which the
// caller finds the start of the next neighbour.
QSize WCmlPreviewWidget::layoutPicwordColumn(const QList<int>& path, int x, int y)
{
    const QStringList keys = symbolsMatching(path);
    if (keys.size() == 1 && stringToStack(keys.first()).size() == path.size()) {
        const QString key = keys.first();
        WPicword* picword = m_picwords.value(key);
        if (!picword)
            return QSize(0, 0);
        const QSize own = picword->contentsSize();
        picword->setGeometry(x, y, own.width(), own.height());
        QSize result = own;
        int belowFirst = y + own.height();
        if (WDrawable* first = m_firstExtras.value(key)) {
            const int w = placeExtra(first, x, y + own.height());
            // An extra adds its height of 800 and a gap of 100. A picword of 1000 by 1000 with an
            // extra 1600 wide takes 1900 by 1900; a second extra 800 wide makes that 1900 by 2800.
            result = QSize(qMax(w, own.width()) + 300, own.height() + 900);
            belowFirst = y + own.height() + first->height() + 100;
        }
        if (WDrawable* second = m_secondExtras.value(key)) {
            const int w = placeExtra(second, x, belowFirst);
            result = QSize(qMax(w + 300, result.width()), result.height() + 900);
        }
        return result;
    }
    QList<QList<int>> children;
    for (const QString& key : keys) {
        const QList<int> full = stringToStack(key);
        if (full.size() <= path.size())
            continue;
        const QList<int> cut = full.mid(0, path.size() + 1);
        if (children.isEmpty() || children.last() != cut)
            children << cut;
    }
    // A path of odd length has alternatives as its children, which go below one another; one of
    // even length is an alternative, whose elements go side by side.
    const bool stacked = path.size() % 2 == 1;
    int w = 0;
    int h = 0;
    for (const QList<int>& child : std::as_const(children)) {
        if (stacked) {
            const QSize s = layoutPicwordColumn(child, x, y + h);
            w = qMax(w, s.width());
            h += s.height();
        } else {
            const QSize s = layoutPicwordColumn(child, x + w, y);
            w += s.width();
            h = qMax(h, s.height());
        }
    }
    return QSize(w, h);
}

void WCmlPreviewWidget::symbolFound(const QList<WCmlSymbolList>&, int, const WCmlCCList&, bool) {}

QString WCmlPreviewWidget::repositoryBase()
{
    return QStringLiteral("http://symbols.parlance.example/pelpavix/trunk");
}

QString WCmlPreviewWidget::updatedSymbol(const QString& path) const
{
    if (m_symbolSource != OnlineSymbols || path.isEmpty())
        return QString();
    QString t = QString::fromLatin1(QUrl::toPercentEncoding(path, "\\/"));
    t.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // One pass can leave a pair behind: "////" becomes "//" and only then "/".
    while (t.contains(QLatin1String("//")))
        t.replace(QLatin1String("//"), QLatin1String("/"));
    if (t.size() >= 2 && t.at(0).isDigit() && t.at(1) == QLatin1Char('/'))
        t.remove(0, 1);
    // The leading slash must be there before the folder names are replaced, as they are matched
    // with a slash on both sides. "1\graphics\a.emf" ends as "/graphics_co/a.svg" after the base.
    if (!t.startsWith(QLatin1Char('/')))
        t.prepend(QLatin1Char('/'));
    t.replace(QLatin1String("/graphics/"), QLatin1String("/graphics_co/"));
    t.replace(QLatin1String("/qualifiers/"), QLatin1String("/qualifiers_co/"));
    if (t.endsWith(QLatin1String("emf")))
        t = t.left(t.size() - 3) + QStringLiteral("svg");
    return repositoryBase() + t;
}

void WCmlPreviewWidget::updateSymbolSource(WCmlSymbol& s) const
{
    s.setMain(updatedSymbol(s.main()));
    s.setTopleft(updatedSymbol(s.topleft()));
    s.setTopright(updatedSymbol(s.topright()));
    s.setBottomleft(updatedSymbol(s.bottomleft()));
    s.setBottomright(updatedSymbol(s.bottomright()));
    s.setFullleft(updatedSymbol(s.fullleft()));
    s.setFullright(updatedSymbol(s.fullright()));
    s.setTop(updatedSymbol(s.top()));
}

#include "moc_WCmlPreviewWidget.cpp"
