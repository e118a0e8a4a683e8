#include "WGraphic.h"

#include "WDesktop.h"
#include "WDrawableFactory.h"
#include "WLogger.h"
#include "WMappedPicture.h"
#include "WResourceCache.h"
#include "WServiceRegistry.h"
#include "WSymbolPictureSource.h"
#include "WTracer.h"
#include "WXmlSerializer.h"

#include <QDataStream>
#include <QPainter>
#include <QPicture>
#include <QUrl>

namespace {
WDrawable* createWGraphic(QObject* parent) { return new WGraphic(parent); }
const bool registeredWGraphic =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WGraphic"), createWGraphic);

QString& symbolServerBase()
{
    static QString base;
    return base;
}

// The skin colours drawn in the pictures, and what each tone turns them into.
// The last two are the skin of the shipped picture sets (the Mulberry
// symbols' and the Twemoji pictures'), which keep their own colour at
// tone 0 and go from light to dark through tones 1 to 5.
const int skinRows = 6;
const QColor skinSources[skinRows] = {QColor(246, 227, 217), QColor(230, 176, 104), QColor(225, 202, 186),
                                      QColor(172, 142, 138), QColor(255, 238, 200), QColor(255, 220, 93)};
const QColor skinTargets[skinRows][6] = {
    {QColor(246, 227, 217), QColor(225, 202, 176), QColor(255, 255, 255), QColor(207, 151, 109),
     QColor(156, 109, 78), QColor(255, 175, 128)},
    {QColor(230, 176, 104), QColor(50, 45, 24), QColor(230, 176, 104), QColor(50, 45, 24), QColor(0, 0, 0),
     QColor(168, 114, 42)},
    {QColor(225, 202, 186), QColor(210, 175, 136), QColor(192, 192, 192), QColor(165, 108, 67),
     QColor(123, 86, 62), QColor(222, 124, 95)},
    {QColor(172, 142, 138), QColor(155, 120, 94), QColor(172, 142, 138), QColor(155, 120, 4), QColor(50, 45, 24),
     QColor(147, 117, 113)},
    {QColor(255, 238, 200), QColor(247, 222, 206), QColor(243, 210, 162), QColor(213, 171, 136),
     QColor(175, 126, 87), QColor(124, 83, 62)},
    {QColor(255, 220, 93), QColor(247, 222, 206), QColor(243, 210, 162), QColor(213, 171, 136),
     QColor(175, 126, 87), QColor(124, 83, 62)}};
// A darker skin colour some pictures use, mapped to the tone's main colour.
const QColor darkSkinSource(207, 151, 109);

// The first byte of a look of plain colours: a streamed look begins with
// the file name's length, whose first byte is 0 (or 0xff for no name),
// and the looks of runs of text with their own mark.
constexpr char plainLookMark = '\x02';
// Colours a look keeps as their 16-bit channels: those the channels make
// again, equal in every way a colour is compared (an invalid colour draws
// nothing, whatever it holds).
bool plainColour(const QColor& c)
{
    return !c.isValid() || (c.spec() == QColor::Rgb && QColor::fromRgba64(c.rgba64()) == c);
}

// A name that starts with a scheme other than file ("http://...").
bool isRemote(const QString& name)
{
    const int scheme = name.indexOf(QLatin1String("://"));
    if (scheme <= 0 || name.startsWith(QLatin1String("file://"), Qt::CaseInsensitive))
        return false;
    for (int i = 0; i < scheme; ++i) {
        const QChar c = name.at(i);
        const bool ok = c.isLetter() || (i > 0 && (c.isDigit() || c == '+' || c == '-' || c == '.'));
        if (!ok || c.unicode() > 127)
            return false;
    }
    return true;
}
} // namespace

WGraphic::WGraphic(QObject* parent) : WDrawable(parent)
{
    Q_UNUSED(registeredWGraphic)
    setScaleMode(ScaleFull);
}

WGraphic::~WGraphic() = default;

void WGraphic::setSymbolServer(const QString& httpsBase)
{
    const QUrl url(httpsBase);
    if (!httpsBase.isEmpty() && (url.scheme() != QLatin1String("https") || url.host().isEmpty())) {
        W_TRACER(WLogger::GUI)(WLogger::Warning, "Symbol server \"%s\" refused: only https addresses are used",
                               qPrintable(httpsBase));
        symbolServerBase().clear();
        return;
    }
    symbolServerBase() = httpsBase;
}

QString WGraphic::symbolServer() { return symbolServerBase(); }

bool WGraphic::remoteAddressAllowed(const QString& address)
{
    const QString& base = symbolServerBase();
    if (base.isEmpty())
        return false;
    const QUrl url(address);
    const QUrl server(base);
    if (!url.isValid() || url.scheme() != QLatin1String("https"))
        return false;
    if (url.host().compare(server.host(), Qt::CaseInsensitive) != 0 || url.port(443) != server.port(443))
        return false;
    // Inside the server's own path, with no way back out of it.
    const QString path = url.path();
    QString prefix = server.path();
    if (!prefix.endsWith('/'))
        prefix += '/';
    return (path + '/').startsWith(prefix) && !path.contains(QLatin1String("/../")) && !path.endsWith(QLatin1String("/.."));
}

void WGraphic::setFilename(const QString& path)
{
    QString name = path;
    if (name.startsWith(QLatin1String("file://"), Qt::CaseInsensitive))
        name = name.mid(7);
    if (isRemote(name)) {
        if (!remoteAddressAllowed(name)) {
            W_TRACER(WLogger::GUI)(WLogger::Warning,
                                   "Picture address \"%s\" not fetched: only the configured symbol server "
                                   "is asked, over https",
                                   qPrintable(name));
            m_refused = name;
            name.clear();
        } else if (WResourceCache* cache = WServiceRegistry::get<WResourceCache>()) {
            cache->loadHttpFile(name);
        }
    } else {
        m_refused.clear();
    }
    if (name == m_filename)
        return;
    m_filename = name;
    m_size = QSize();
    m_drawFailed = false;
    dropMappedPicture();
    damage(false);
    emit contentsChanged();
}

QSize WGraphic::originalGraphicSize() const
{
    if (!m_size.isValid())
        m_size = WSymbolPictureSource::current().naturalSize(m_filename);
    return m_size;
}

QSize WGraphic::contentsSize() const
{
    const QSize s = originalGraphicSize();
    return s.isEmpty() ? QSize(1, 1) : s;
}

void WGraphic::replacePair(const ColorPair& pair)
{
    for (int i = m_colorPairs.size() - 1; i >= 0; --i)
        if (m_colorPairs.at(i).first == pair.first)
            m_colorPairs.removeAt(i);
    m_colorPairs.append(pair);
    dropMappedPicture();
}

void WGraphic::dropMappedPicture() { m_mapped.reset(); }

void WGraphic::setBackgroundColor(const QColor& colour)
{
    m_background = colour;
    replacePair(ColorPair(QColor(255, 255, 255), colour));
    damage(false);
}

void WGraphic::setLineColor(const QColor& colour)
{
    m_lineColor = colour;
    replacePair(ColorPair(QColor(0, 0, 0), colour));
    damage(false);
}

void WGraphic::setSkinTone(int tone)
{
    m_skinTone = tone;
    const bool inRange = tone >= 0 && tone <= 5;
    ColorPair last{QColor(), QColor()};
    if (inRange && m_filename.left(3).compare(QLatin1String("emf"), Qt::CaseInsensitive) != 0) {
        for (int row = 0; row < skinRows; ++row) {
            last = ColorPair(skinSources[row], skinTargets[row][tone]);
            m_colorPairs.append(last);
        }
    }
    if (inRange && m_filename.left(3).compare(QLatin1String("wmf"), Qt::CaseInsensitive) != 0) {
        last = ColorPair(darkSkinSource, skinTargets[0][tone]);
        m_colorPairs.append(last);
    }
    replacePair(last);
    damage(false);
}

void WGraphic::setColorList(const QList<ColorPair>& pairs)
{
    for (int i = m_colorPairs.size() - 1; i >= 0; --i) {
        for (const ColorPair& p : pairs) {
            if (p.first == m_colorPairs.at(i).first) {
                m_colorPairs.removeAt(i);
                break;
            }
        }
    }
    m_colorPairs.append(pairs);
    dropMappedPicture();
    damage(false);
}

void WGraphic::drawContents(QPainter& painter)
{
    const QRectF target(QPointF(0, 0), QSizeF(contentsSize()));
    if (m_background.isValid())
        painter.fillRect(target, m_background);
    // White becomes the paper's colour on a desktop; elsewhere an empty
    // pair marks that the question was asked.
    const ColorPair paper = paperPair();
    if (!m_colorPairs.contains(paper)) {
        m_colorPairs.append(paper);
        dropMappedPicture();
    }
    bool meaningful = false;
    for (const ColorPair& p : m_colorPairs)
        meaningful = meaningful || (p.first.isValid() && p.first != p.second);
    if (!meaningful) {
        m_drawFailed = !WSymbolPictureSource::current().draw(painter, target, m_filename);
        return;
    }
    WMappedPicture* mapped = mappedPicture();
    m_drawFailed = !mapped || mapped->isNull();
    if (!m_drawFailed)
        painter.drawPicture(QPointF(0, 0), *mapped);
}

WGraphic::ColorPair WGraphic::paperPair() const
{
    for (QObject* o = parentDrawable(); o; o = qobject_cast<WDrawable*>(o) ? static_cast<WDrawable*>(o)->parentDrawable() : nullptr) {
        if (auto* desktop = qobject_cast<WDesktop*>(o))
            return ColorPair(QColor(255, 255, 255), desktop->paperColor());
    }
    return ColorPair(QColor(), QColor());
}

QByteArray WGraphic::sharedBufferLook() const
{
    if (m_drawFailed || m_filename.isEmpty())
        return {};
    // Everything drawContents() paints from: the file, the background and
    // the colour pairs in order, with the paper's pair it adds.
    QList<ColorPair> pairs = m_colorPairs;
    if (const ColorPair paper = paperPair(); !pairs.contains(paper))
        pairs.append(paper);
    // Plain colours are appended as their bytes: the look is made for every
    // buffer drawn, and a stream's set-up cost more than the rest of it.
    // Any other colour goes through the stream, whose looks never begin
    // with the mark of these.
    bool plain = plainColour(m_background);
    for (const ColorPair& p : std::as_const(pairs))
        plain = plain && plainColour(p.first) && plainColour(p.second);
    QByteArray look;
    if (!plain) {
        QDataStream out(&look, QIODevice::WriteOnly);
        out << m_filename << m_background << qint32(pairs.size());
        for (const ColorPair& p : std::as_const(pairs))
            out << p.first << p.second;
        return look;
    }
    look.reserve(16 + 2 * m_filename.size() + 18 * (1 + 2 * pairs.size()));
    const auto put = [&look](auto value) { look.append(reinterpret_cast<const char*>(&value), sizeof value); };
    const auto colour = [&](const QColor& c) {
        put(quint8(c.isValid()));
        if (c.isValid())
            put(quint64(c.rgba64()));
    };
    look.append(plainLookMark);
    put(qint32(m_filename.size()));
    look.append(reinterpret_cast<const char*>(m_filename.utf16()), 2 * m_filename.size());
    colour(m_background);
    put(qint32(pairs.size()));
    for (const ColorPair& p : std::as_const(pairs)) {
        colour(p.first);
        colour(p.second);
    }
    return look;
}

WMappedPicture* WGraphic::mappedPicture()
{
    if (m_mapped)
        return m_mapped.get();
    QPicture recording;
    QPainter recorder(&recording);
    const bool drawn =
        WSymbolPictureSource::current().draw(recorder, QRectF(QPointF(0, 0), QSizeF(contentsSize())), m_filename);
    recorder.end();
    if (!drawn)
        return nullptr;
    m_mapped = std::make_unique<WMappedPicture>(recording);
    const QList<QColor> used = m_mapped->listColors();
    for (const ColorPair& p : m_colorPairs)
        for (const QColor& c : used)
            if (c == p.first && p.second.isValid())
                m_mapped->mapColor(c, p.second);
    return m_mapped.get();
}

void WGraphic::saveData(WXmlSerializer& s) const
{
    const QDomElement node = s.currentNode();
    for (int i = 0; i < m_colorPairs.size(); ++i) {
        s.setCurrentNode(s.addIndexedTag(QStringLiteral("colorPairs"), i));
        s.addDataItem(QStringLiteral("first"), m_colorPairs.at(i).first);
        s.setCurrentNode(s.addSubtag(QStringLiteral("data")));
        s.addDataItem(QStringLiteral("second"), m_colorPairs.at(i).second);
        s.setCurrentNode(node);
    }
    s.addDataItem(QStringLiteral("skin"), m_skinTone);
    s.addDataItem(QStringLiteral("lineCol"), m_lineColor);
    // A picture from outside the picture folders travels inside the
    // archive; others are stored as paths with the folders as markers
    // ("$(PelPics)/..."), so the document opens where those folders lie
    // elsewhere.
    const WResourceCache* cache = WServiceRegistry::get<WResourceCache>();
    const bool embedded = m_refused.isEmpty() && cache && cache->needsSynchronisation(m_filename)
                          && s.addBinary(QStringLiteral("BinaryFile"), m_filename);
    if (!embedded)
        s.addDataItem(QStringLiteral("Filename"),
                      m_refused.isEmpty() ? WResourceCache::encodeGraphicPath(m_filename, true) : m_refused, true);
    if (m_background.isValid())
        s.addDataItem(QStringLiteral("bgColor"), m_background);
}

bool WGraphic::loadData(WXmlSerializer& s)
{
    const QDomElement node = s.currentNode();
    m_colorPairs.clear();
    int tried = 0;
    int read = 0;
    for (int i = 0; s.loadIndexedTag(QStringLiteral("colorPairs"), i); ++i) {
        ++tried;
        ColorPair pair;
        bool ok = s.loadDataItem(QStringLiteral("first"), pair.first);
        if (s.loadSubtag(QStringLiteral("data")))
            ok = s.loadDataItem(QStringLiteral("second"), pair.second) && ok;
        else
            ok = false;
        if (ok) {
            m_colorPairs.append(pair);
            ++read;
        }
        s.setCurrentNode(node);
    }
    const bool pairsOk = tried == 0 || read > 0;
    bool ok = s.loadDataItem(QStringLiteral("skin"), m_skinTone);
    ok = s.loadDataItem(QStringLiteral("lineCol"), m_lineColor) && ok;
    QString file;
    bool fileOk = true;
    // A stored path names its picture folder by a marker or a number.
    if (s.loadDataItem(QStringLiteral("Filename"), file)) {
        file = WResourceCache::fileForStoredPath(file, true);
    } else if (s.loadDataItem(QStringLiteral("filename"), file)) {
        // Files written before the colour items had only the file, in
        // lower case.
        file = WResourceCache::fileForStoredPath(file, true);
        ok = true;
    } else {
        // The picture travelled inside the archive.
        QString objectId;
        fileOk = s.loadBinary(QStringLiteral("BinaryFile"), file, objectId);
    }
    s.loadDataItem(QStringLiteral("bgColor"), m_background);
    setFilename(file);
    dropMappedPicture();
    return pairsOk && ok && fileOk;
}

void WGraphic::copyContents(const WDrawable* source)
{
    if (auto* other = qobject_cast<const WGraphic*>(source)) {
        m_filename = other->m_filename;
        m_refused = other->m_refused;
        m_background = other->m_background;
        m_skinTone = other->m_skinTone;
        m_lineColor = other->m_lineColor;
        m_colorPairs = other->m_colorPairs;
        m_size = QSize();
        m_drawFailed = false;
        dropMappedPicture();
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WGraphic.cpp"
