/*
 * Gives document tests pictures, symbols and image comparison without the full program.
 * WDrawingScope puts a buffer cache and a WTestPictures into the service registry for as long as
 * it lives, so drawing code that asks the registry finds them. Symbols come either from a
 * hand-filled table, WTableSymbols, or from the generated English database behind
 * WEnglishSymboliser. WDocumentImages paints a drawable into an image and compares it with a
 * stored PNG.
 */
#include "WDocumentFixture.h"

#include "WCml.h"
#include "WCmlCC.h"
#include "WDrawable.h"
#include "WDrawableBufferCache.h"
#include "WInternalSymboliser.h"
#include "WServiceRegistry.h"
#include "WSymbolDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

// The registry is given this very object, so it must stay alive and in place until the destructor
// withdraws it.
WTestPictures::WTestPictures() { WServiceRegistry::provide<WSymbolPictureSource>(this); }
WTestPictures::~WTestPictures() { WServiceRegistry::withdraw<WSymbolPictureSource>(this); }

QString WTestPictures::mulberry(const QString& baseName)
{
    return QStringLiteral(PARLANCE_SOURCE_DIR) + "/data/symbols/mulberry/EN/" + baseName + ".svg";
}

namespace {
// The shipped picture of a database symbol's base name: the Mulberry set's,
// else the second set's (the pictures of common words Mulberry lacks).
QString shippedPicture(const QString& base)
{
    const QString first = WTestPictures::mulberry(base);
    if (QFileInfo::exists(first))
        return first;
    const QString second = QStringLiteral(PARLANCE_SOURCE_DIR) + "/data/symbols/twemoji/" + base + ".svg";
    // An empty result tells naturalSize() and draw() to fall back to the file name as given.
    return QFileInfo::exists(second) ? second : QString();
}
} // namespace

namespace {
// The project's own qualifier picture a stored qualifier name means, or an
// empty string.
QString qualifierPicture(QString file)
{
    // Has to come before the search, which looks for the folder name with a forward slash.
    file.replace('\\', '/');
    const qsizetype at = file.indexOf(QLatin1String("ppavix/"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    QString rest = file.mid(at);
    // Everything before the folder is dropped and the extension replaced:
    // "C:\old\ppavix\plural.wmf" becomes "ppavix/plural.svg". Without a dot, left(-1) returns the
    // whole string, so the name just gains ".svg".
    rest = rest.left(rest.lastIndexOf('.')) + QStringLiteral(".svg");
    const QString path = QStringLiteral(PARLANCE_SOURCE_DIR) + "/data/symbols/qualifiers/" + rest;
    return QFileInfo::exists(path) ? path : QString();
}
} // namespace

QString WTestPictures::resolve(const QString& stored, bool colour)
{
    // Made-up pictures such as "w40x30 tree" have no file, so names starting with "w" are passed
    // on untouched for naturalSize() and draw() to interpret.
    if (stored.startsWith('w'))
        return stored;
    return WSymbolPictureSource::resolve(stored, colour);
}

QSize WTestPictures::naturalSize(const QString& file)
{
    const QString head = file.section(' ', 0, 0);
    if (head.startsWith('w') && head.contains('x')) {
        // "w40x30 tree" gives 40 by 30. If either number is missing or not numeric, toInt()
        // returns 0, the size counts as empty and the name is treated as a real file.
        const QSize s(head.mid(1).section('x', 0, 0).toInt(), head.section('x', 1, 1).toInt());
        if (!s.isEmpty())
            return s;
    }
    if (const QString q = qualifierPicture(file); !q.isEmpty())
        return WSymbolPictureSource::naturalSize(q);
    // Symbols of the database name their pictures by path; each shipped
    // set has one SVG per base name.
    QString base = QFileInfo(QString(file).replace('\\', '/')).completeBaseName();
    const QString svg = shippedPicture(base);
    if (!svg.isEmpty())
        return WSymbolPictureSource::naturalSize(svg);
    return WSymbolPictureSource::naturalSize(file);
}

// Looks pictures up in the same order as naturalSize(), qualifier, then shipped set, then the file
// itself, so that a picture is drawn from the file it was measured by.
bool WTestPictures::draw(QPainter& p, const QRectF& target, const QString& file)
{
    const QString head = file.section(' ', 0, 0);
    if (head.startsWith('w') && head.contains('x')) {
        const uint h = qHash(file.section(' ', 1));
        // The colour depends only on the text after the first space, so "w40x30 tree" and "w80x60
        // tree" match. Each channel lies between 40 and 219, clear of black and of the white page:
        // a hash of 1000 gives 140, 182, 60.
        p.fillRect(target, QColor(40 + h % 180, 40 + (h / 7) % 180, 40 + (h / 49) % 180));
        return true;
    }
    if (const QString q = qualifierPicture(file); !q.isEmpty())
        return WSymbolPictureSource::draw(p, target, q);
    QString base = QFileInfo(QString(file).replace('\\', '/')).completeBaseName();
    const QString svg = shippedPicture(base);
    if (!svg.isEmpty())
        return WSymbolPictureSource::draw(p, target, svg);
    return WSymbolPictureSource::draw(p, target, file);
}

WCmlChildObjectList<WCmlSymbol> WTableSymbols::symbolsForConcept(const WCmlCC& cc)
{
    WCmlChildObjectList<WCmlSymbol> out;
    // A code that was never added gives an empty list, and value() does not create an entry for
    // it.
    for (const QString& picture : table.value(cc.conceptCode())) {
        WCmlSymbol s;
        s.setMain(picture);
        out.append(s);
    }
    return out;
}

void WTableSymbols::add(const QString& code, const QString& picture) { table[code].append(picture); }

namespace {
// Answers the base class's two lookups from the database it holds; the language argument is
// ignored, since one loaded file serves one language.
class WFileSymboliser : public WInternalSymboliser
{
public:
    WSymbolDatabase database;

protected:
    WConceptList conceptsFromWord(const QString& word, WCml::Language) override
    {
        return database.conceptsFromWord(word);
    }
    WCmlSymbol cmlCCToSymbol(WCml::Language, const WCmlCC& cc, WConcept::Symset symset,
                             const WSymboliserQualifierOptions& options) override
    {
        return database.cmlCCToSymbol(cc, symset, this, options);
    }
};
} // namespace

struct WEnglishSymboliser::Impl
{
    WFileSymboliser symboliser;
};

WEnglishSymboliser::WEnglishSymboliser() : d(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
WEnglishSymboliser::~WEnglishSymboliser() = default;

// Returns null on failure and writes the reason through why, which must not be null. The database
// is a build product, so a missing file is reported apart from one that does not load.
std::unique_ptr<WEnglishSymboliser> WEnglishSymboliser::open(QString* why)
{
    const QString path = QStringLiteral(PARLANCE_BINARY_DIR) + QStringLiteral("/bin/sdb/English_UK.sdb");
    if (!QFileInfo::exists(path)) {
        *why = "The English symbol database has not been generated in this build.";
        return nullptr;
    }
    std::unique_ptr<WEnglishSymboliser> s(new WEnglishSymboliser);
    if (!s->d->symboliser.database.load(path, WSymbolDatabase::SDB)) {
        *why = "The English symbol database does not load.";
        return nullptr;
    }
    // Runs only after the database has loaded; on failure the unique_ptr frees the half-opened
    // object.
    if (!s->d->symboliser.initialize()) {
        *why = "The linguistic kit could not be opened.";
        return nullptr;
    }
    return s;
}

bool WEnglishSymboliser::toCml(const QString& text, WCml& cml, QString* error)
{
    WSymboliserParseOptions options;
    options.setLanguage(WCml::English_UK);
    QString e;
    const bool ok = d->symboliser.textToCML(WSymboliserCredentials(), options, WSymboliserWordlistOptions(), text,
                                            cml, e);
    // The error pointer may be null here, unlike in open(). It is written on success too,
    // replacing any older text.
    if (error)
        *error = e;
    return ok;
}

WCmlChildObjectList<WCmlSymbol> WEnglishSymboliser::symbolsForConcept(const WCmlCC& cc)
{
    WCmlChildObjectList<WCmlCC> codes;
    codes.append(cc);
    QList<WCmlChildObjectList<WCmlSymbol>> symbols;
    QString error;
    // The call takes a batch, so the single concept goes in as a list of one and the first result
    // is taken. A failed call and a concept without symbols both come back as an empty list.
    if (!d->symboliser.conceptToSymbol(WSymboliserCredentials(), WSymboliserRenderOptions(),
                                       WAbstractSymboliser::LocalPath, WSymboliserWordlistOptions(), codes, symbols,
                                       error) ||
        symbols.isEmpty())
        return WCmlChildObjectList<WCmlSymbol>();
    return symbols.first();
}

WDrawingScope::WDrawingScope()
    : m_cache(std::make_unique<WDrawableBufferCache>()), m_pictures(std::make_unique<WTestPictures>())
{
    WServiceRegistry::provide<WDrawableBufferCache>(m_cache.get());
}

// Withdraws the cache before the members are destroyed, so the registry never points at a freed
// one. The pictures withdraw themselves in their own destructor.
WDrawingScope::~WDrawingScope() { WServiceRegistry::withdraw<WDrawableBufferCache>(m_cache.get()); }

QImage WDocumentImages::draw(WDrawable& root, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it must be filled before painting.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    root.printContents(p);
    p.end();
    return image;
}

int WDocumentImages::differingPixels(const QImage& a0, const QImage& b0, int tolerance)
{
    // Images of different size cannot be compared pixel by pixel; -1 keeps that case apart from 0,
    // a full match.
    if (a0.size() != b0.size())
        return -1;
    // Both are brought to 32-bit ARGB because the loop reads scan lines as QRgb, and a loaded PNG
    // may use another format.
    const QImage a = a0.convertToFormat(QImage::Format_ARGB32);
    const QImage b = b0.convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (qAbs(qRed(ra[x]) - qRed(rb[x])) > tolerance || qAbs(qGreen(ra[x]) - qGreen(rb[x])) > tolerance ||
                qAbs(qBlue(ra[x]) - qBlue(rb[x])) > tolerance || qAbs(qAlpha(ra[x]) - qAlpha(rb[x])) > tolerance)
                ++n;
    }
    return n;
}

bool WDocumentImages::matchesReference(const QImage& image, const QString& name, int tolerance, int allowedPixels,
                                       QString* message)
{
    const QString path = QStringLiteral(PARLANCE_TEST_SOURCE_DIR) + "/references/" + name + ".png";
    // With the variable set, the image is saved as the new reference first and then read back and
    // compared like any other.
    if (qEnvironmentVariableIsSet("PARLANCE_WRITE_REFERENCES"))
        image.save(path);
    const QImage reference(path);
    if (reference.isNull()) {
        *message = "no reference image " + path;
        return false;
    }
    const int n = differingPixels(image, reference, tolerance);
    // The size mismatch needs its own test, since -1 would pass as being within allowedPixels.
    if (n < 0 || n > allowedPixels) {
        const QString dir = QStringLiteral(PARLANCE_BINARY_DIR) + "/test-tmp";
        QDir().mkpath(dir);
        const QString out = dir + "/" + name + "-actual.png";
        image.save(out);
        *message = QString("%1: %2 pixels differ; actual image in %3").arg(name).arg(n).arg(out);
        return false;
    }
    return true;
}
