// The controller's entry display: an entry's symbols drawn into the
// previewer, the standard qualifiers put on and recognised, colour
// variants, entries added to the wordlist being edited, and pictures opened
// in programs outside the suite.
#include "WHoardlineUserEventManager.h"

#include "Hoardline.h"
#include "WAbstractWordlistBrowser.h"
#include "WControlBrowser.h"
#include "WDirectoryProvider.h"
#include "WHoardlineManager.h"
#include "WPreviewPanel.h"
#include "WPictureRenderer.h"
#include "WResourceCache.h"
#include "WResourcePreviewer.h"
#include "WStateViewer.h"
#include "WUuidGenerator.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

namespace {
WResourceCache* previewCache()
{
    return parlancore::pcl ? parlancore::pcl->resourceCache() : nullptr;
}

// Maps a panel position to the symbol part shown there; the bottom position reads the part called
// extra. An unknown position gives an empty string, which callers treat as nothing to draw.
QString partAt(const WCmlSymbol& s, int position)
{
    switch (position) {
    case WPreviewPanel::Centre: return s.main();
    case WPreviewPanel::Top: return s.top();
    case WPreviewPanel::Bottom: return s.extra();
    case WPreviewPanel::Left: return s.fullleft();
    case WPreviewPanel::TopLeft: return s.topleft();
    case WPreviewPanel::BottomLeft: return s.bottomleft();
    case WPreviewPanel::Right: return s.fullright();
    case WPreviewPanel::TopRight: return s.topright();
    case WPreviewPanel::BottomRight: return s.bottomright();
    default: return QString();
    }
}

// The symbol position of each standard qualifier, in the manager's order.
const int qualifierPositions[8] = {WPreviewPanel::TopRight, WPreviewPanel::Top,         WPreviewPanel::Left,
                                   WPreviewPanel::Right,    WPreviewPanel::Right,       WPreviewPanel::BottomRight,
                                   WPreviewPanel::BottomRight, WPreviewPanel::BottomRight};

// Handles just the five positions that occur in the qualifier table above. A qualifier placed
// anywhere else would be silently ignored until its position is added here.
void setSymbolPart(WCmlSymbol& symbol, int position, const QString& path)
{
    switch (position) {
    case WPreviewPanel::Top: symbol.setTop(path); break;
    case WPreviewPanel::Left: symbol.setFullleft(path); break;
    case WPreviewPanel::Right: symbol.setFullright(path); break;
    case WPreviewPanel::TopRight: symbol.setTopright(path); break;
    case WPreviewPanel::BottomRight: symbol.setBottomright(path); break;
    default: break;
    }
}

// Draws one symbol part as an image for a panel, or gives a null image when there is nothing to
// show. The format decides the way: svg, emf and wmf are drawn as vector pictures into a
// transparent pixmap of the asked size, the rest is scaled as a bitmap.
QImage renderPart(const QString& path, const QSize& size, const WHoardlineUserEventManager& controller)
{
    if (path.isEmpty() || size.isEmpty())
        return QImage();
    const QString format = previewCache() ? previewCache()->formatForFilename(path).toLower() : QString();
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    if (format == QLatin1String("svg") || format == QLatin1String("emf") || format == QLatin1String("wmf")) {
        const QPicture picture = controller.pictureWithColourFallback(path);
        if (picture.isNull())
            return QImage();
        WPictureRenderer renderer;
        renderer.drawPictureToPixmap(picture, pixmap);
        return pixmap.toImage();
    }
    const QPixmap raster = controller.pixmapWithColourFallback(path);
    if (raster.isNull())
        return QImage();
    // Keeps the proportions, so the image can be smaller than asked in one direction: a 200 by 100
    // bitmap for a 100 by 100 panel comes back as 100 by 50.
    return raster.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage();
}
} // namespace

// Looks only at the braces and does not check that a valid UUID stands between them. Callers still
// have to find the attachment that carries the id.
bool WHoardlineUserEventManager::isEmbeddedGraphicName(const QString& name)
{
    return name.startsWith(QLatin1Char('{')) && name.endsWith(QLatin1Char('}'));
}

// Adds to the list without clearing it, and a picture used in two places is listed twice. Reads
// all nine parts of each symbol; a part left out here would make cacheCustomGraphics treat its
// picture as unused.
void WHoardlineUserEventManager::collectEmbeddedGraphicNames(const WWordlistEntry& entry, QStringList& names)
{
    const WCmlChildObjectList<WCmlSymbol> symbols = entry.symbols();
    for (int i = 0; i < symbols.size(); ++i) {
        const WCmlSymbol& s = symbols.at(i);
        for (const QString& part : {s.main(), s.topleft(), s.topright(), s.bottomleft(), s.bottomright(), s.fullleft(),
                                    s.fullright(), s.top(), s.extra()})
            if (isEmbeddedGraphicName(part))
                names << part;
    }
}

// Gives the entry a new id, drops attachments that none of its symbols refer to, and puts the
// others in the cache.
void WHoardlineUserEventManager::cacheCustomGraphics(const QUuid& wordlist, WWordlistEntry& entry)
{
    // Must come first, because the entry's id is part of the cache names built below. Changing it
    // later would leave the cached pictures under names no one looks up.
    entry.setUuid(WUuidGenerator::generateUuid());
    QStringList used;
    collectEmbeddedGraphicNames(entry, used);
    QList<WWordlistGraphicAttachment> kept;
    bool removed = false;
    for (const WWordlistGraphicAttachment& graphic : entry.customGraphics()) {
        const QString id = graphic.uuid().toString(QUuid::WithBraces);
        if (!used.contains(id)) {
            removed = true;
            continue;
        }
        kept << graphic;
        // The name is the wordlist id, the entry id and the picture id joined, each in braces.
        // loadEntryIntoPreviewer builds the same name, so the order and form of the three have to
        // stay alike in both places.
        if (previewCache())
            previewCache()->addToCache(wordlist.toString() + entry.uuid().toString() + id, graphic);
    }
    if (removed)
        entry.setCustomGraphics(kept);
}

QStringList WHoardlineUserEventManager::pathMarkers()
{
    return WHoardlineManager::rootMarkers();
}

// Swaps a path between its black and white and its colour folder; toColour gives the direction.
// For example $(PelRes)/graphics/cat.svg becomes $(PelRes)/graphics_co/cat.svg. It works on the
// text alone and does not check that the other file exists. Paths outside the two symbol libraries
// come back unchanged.
QString WHoardlineUserEventManager::colourVariantPath(bool toColour, const QString& path)
{
    if (path.isEmpty())
        return path;
    // The marked form serves only the test below; the replacement is made on the path as given, so
    // a full file path stays a full file path.
    const QString marked = WResourceCache::encodeGraphicPath(path, true);
    if (!marked.contains(QLatin1String("$(PelRes)")) && !marked.contains(QLatin1String("$(3rdParty)")))
        return path;
    static const QList<QPair<QString, QString>> pairs = {
        {QStringLiteral("\\graphics\\"), QStringLiteral("\\graphics_co\\")},
        {QStringLiteral("\\qualifiers\\"), QStringLiteral("\\qualifiers_co\\")},
        {QStringLiteral("/graphics/"), QStringLiteral("/graphics_co/")},
        {QStringLiteral("/qualifiers/"), QStringLiteral("/qualifiers_co/")}};
    QString result = path;
    // The first pair found ends the search, so only one kind of folder name is changed. The
    // separators are part of each name, which keeps graphics from matching inside graphics_co.
    for (const auto& [bw, colour] : pairs) {
        const QString& from = toColour ? bw : colour;
        const QString& to = toColour ? colour : bw;
        if (result.contains(from)) {
            result.replace(from, to);
            break;
        }
    }
    return result;
}

// Loads a vector picture and, when it is not there, tries its twin in the other colour folder.
// This lets a symbol that exists in only one of the two sets still be shown. A null picture means
// that neither was found, or that there is no cache.
QPicture WHoardlineUserEventManager::pictureWithColourFallback(const QString& path) const
{
    WResourceCache* cache = previewCache();
    if (!cache)
        return QPicture();
    const QString converted = QDir::fromNativeSeparators(path);
    // Decides the direction of the second try: a path in a black and white folder looks for
    // colour, any other looks for black and white.
    const bool blackWhite = converted.contains(QLatin1String("/graphics/"), Qt::CaseInsensitive)
                            || converted.contains(QLatin1String("/qualifiers/"), Qt::CaseInsensitive);
    QPicture picture = cache->getPicture(converted);
    const QString marked = WResourceCache::encodeGraphicPath(converted, false);
    if (picture.isNull()
        && (marked.contains(QLatin1String("$(PelRes)"), Qt::CaseInsensitive)
            || marked.contains(QLatin1String("$(3rdParty)"), Qt::CaseInsensitive)))
        picture = cache->getPicture(colourVariantPath(blackWhite, converted));
    return picture;
}

// The bitmap counterpart of pictureWithColourFallback, with the same search order; a change to the
// fallback rule belongs in both.
QPixmap WHoardlineUserEventManager::pixmapWithColourFallback(const QString& path) const
{
    WResourceCache* cache = previewCache();
    if (!cache)
        return QPixmap();
    const QString converted = QDir::fromNativeSeparators(path);
    const bool blackWhite = converted.contains(QLatin1String("/graphics/"), Qt::CaseInsensitive)
                            || converted.contains(QLatin1String("/qualifiers/"), Qt::CaseInsensitive);
    QPixmap pixmap = cache->getPixmap(converted);
    const QString marked = WResourceCache::encodeGraphicPath(converted, false);
    if (pixmap.isNull()
        && (marked.contains(QLatin1String("$(PelRes)"), Qt::CaseInsensitive)
            || marked.contains(QLatin1String("$(3rdParty)"), Qt::CaseInsensitive)))
        pixmap = cache->getPixmap(colourVariantPath(blackWhite, converted));
    return pixmap;
}

// Shows the entry's word and draws each of its symbols on a tab of its own, part by part. The
// wordlist id, or the backup id when there is one, is needed to find embedded pictures in the
// cache. resetTabs decides whether the tabs are reset first.
void WHoardlineUserEventManager::loadEntryIntoPreviewer(const WWordlistEntry& entry, const QUuid& wordlist,
                                                        const QUuid& backup, WResourcePreviewer* previewer,
                                                        bool resetTabs)
{
    if (!previewer)
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The loop reads from this copy, so it does not depend on the caller's entry staying as it is
    // during the calls to the previewer.
    const WWordlistEntry copy(entry);
    if (resetTabs)
        previewer->resetSymbolTabs(false);
    m_pendingLoads.clear();
    previewer->setWordText(copy.word());
    const WCmlChildObjectList<WCmlSymbol> symbols = copy.symbols();
    if (symbols.size() > WResourcePreviewer::maximumSymbols)
        information(tr("Loading error"), tr("Maximum symbols limit reached (max. %1).\nTruncation will occur.")
                                             .arg(WResourcePreviewer::maximumSymbols));
    const bool colour = previewer->colourBox()->isChecked();
    // Symbols beyond the previewer's limit are not drawn; the message above has told the user. The
    // entry itself keeps them.
    const int shown = qMin(int(symbols.size()), int(WResourcePreviewer::maximumSymbols));
    for (int i = 0; i < shown; ++i) {
        int index = i;
        // The first symbol uses the tab that is already there. Later ones add a tab only when
        // there are too few: with one tab and three symbols, the second and third each add one.
        if (i > 0 && i >= previewer->symbolTabCount())
            index = previewer->addSymbolTab();
        // A negative index means no tab could be had. The loop is left with break and not return,
        // since the cursor set at the start must still be restored below.
        if (index < 0)
            break;
        // Old images go first, because empty parts are skipped in the loop below and would
        // otherwise go on showing the picture of an earlier entry.
        if (WPreviewPanel* panel = previewer->panel(index))
            panel->clearImages();
        const WCmlSymbol& symbol = symbols.at(i);
        for (int position : WPreviewPanel::positions) {
            const QString part = partAt(symbol, position);
            if (part.isEmpty())
                continue;
            QString name;
            if (isEmbeddedGraphicName(part)) {
                // A backup id takes the place of the wordlist's own id in the cache name, so the
                // lookup goes to the pictures cached for the backup.
                name = (backup.isNull() ? wordlist : backup).toString() + copy.uuid().toString() + part;
                // An empty format means the cache does not know the name yet. The picture is then
                // added from the entry's own attachments, so that renderPart, which asks only the
                // cache, can find it.
                if (previewCache() && previewCache()->formatForFilename(name).isEmpty())
                    for (const WWordlistGraphicAttachment& g : copy.customGraphics())
                        if (g.uuid().toString(QUuid::WithBraces) == part)
                            previewCache()->addToCache(name, g);
            } else if (part.contains(QLatin1String("$(MyPics1)")) || part.contains(QLatin1String("$(MyPics2)"))
                       || part.startsWith(QLatin1String("3\\")) || part.startsWith(QLatin1String("4\\"))) {
                name = legacyPathToFile(part);
            } else {
                // The colour box has its effect here: the same stored path is decoded to a colour
                // or a black and white file. Embedded pictures and the user's own picture folders
                // have no such choice.
                name = previewCache() ? previewCache()->decodeGraphicPath(part, colour) : part;
            }
            previewer->setPanelImage(renderPart(name, previewer->panelSize(index, position), *this), index, position);
        }
    }
    // Extra tabs of an earlier entry go when this one has fewer symbols.
    QApplication::restoreOverrideCursor();
}

// Puts one of the eight standard qualifiers on the symbol of the current tab, or takes it off.
// which is the qualifier's number, 0 to 7, and also the index into the position table.
void WHoardlineUserEventManager::setQualifier(WResourcePreviewer* previewer, WWordlistEntry& entry, int which,
                                              bool checked)
{
    if (!previewer || which < 0 || which > 7)
        return;
    const int index = previewer->currentSymbolIndex();
    if (index < 0)
        return;
    WCmlChildObjectList<WCmlSymbol> symbols = entry.symbols();
    // The current tab may have no symbol in the entry yet. Empty ones fill the gap: with one
    // symbol and tab index 2, two are added, so that index 2 exists.
    while (symbols.size() <= index)
        symbols.append(WCmlSymbol());
    WCmlSymbol symbol = symbols.at(index);
    // The position is emptied in both cases. Several qualifiers share one: 3 and 4 both sit on the
    // right, and 5, 6 and 7 at the bottom right, so checking one replaces another there, and
    // unchecking one clears whatever stands there.
    setSymbolPart(symbol, qualifierPositions[which], QString());
    if (checked)
        setSymbolPart(symbol, qualifierPositions[which],
                      WHoardlineManager::qualifierPath(WHoardlineManager::Qualifier(which)));
    symbols[index] = symbol;
    // symbols is a copy of the entry's list, so without this call the change would be lost.
    entry.setSymbols(symbols);
}

// Sets the pronoun at the left of the current symbol. Index 0 or below means none and only clears
// the place. The left is also the place of standard qualifier 2, so each of the two replaces the
// other.
void WHoardlineUserEventManager::setPersonQualifier(WResourcePreviewer* previewer, WWordlistEntry& entry, int index)
{
    if (!previewer)
        return;
    const int symbolIndex = previewer->currentSymbolIndex();
    if (symbolIndex < 0)
        return;
    WCmlChildObjectList<WCmlSymbol> symbols = entry.symbols();
    while (symbols.size() <= symbolIndex)
        symbols.append(WCmlSymbol());
    WCmlSymbol symbol = symbols.at(symbolIndex);
    symbol.setFullleft(QString());
    if (index > 0) {
        QString stored;
        QString file;
        WHoardlineManager::mgr()->pronounQualifier(previewer->colourBox()->isChecked(), index, stored, file);
        // The stored form goes into the entry; the file name returned beside it is not used here.
        symbol.setFullleft(stored);
    }
    symbols[symbolIndex] = symbol;
    entry.setSymbols(symbols);
}

// Tells whether the symbol carries exactly this qualifier. Comparing paths is necessary because
// several qualifiers share a position: a filled bottom right corner alone does not say which of
// the three it is.
bool WHoardlineUserEventManager::hasStandardQualifier(const WWordlistEntry& entry, int symbolIndex, int which,
                                                      bool colour) const
{
    const WCmlChildObjectList<WCmlSymbol> symbols = entry.symbols();
    if (which < 0 || which > 7 || symbolIndex < 0 || symbolIndex >= symbols.size())
        return false;
    // Brought to the current path style with forward slashes first, so entries from older
    // wordlists compare equal to the manager's paths.
    const QString current = WResourceCache::convertFromOldStyleGraphicPath(
                                partAt(symbols.at(symbolIndex), qualifierPositions[which]))
                                .replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (current.isEmpty())
        return false;
    QString stored;
    QString file;
    WHoardlineManager::mgr()->qualifier(WHoardlineManager::Qualifier(which), colour, stored, file);
    QString twin = stored;
    // The two diminutives are taken from the graphics folders and the others from the qualifiers
    // folders, so the name to replace for the colour twin differs.
    const bool graphics = which == WHoardlineManager::DiminutiveSmall || which == WHoardlineManager::DiminutiveLarge;
    twin.replace(graphics ? QStringLiteral("/graphics/") : QStringLiteral("/qualifiers/"),
                 graphics ? QStringLiteral("/graphics_co/") : QStringLiteral("/qualifiers_co/"), Qt::CaseInsensitive);
    // Three spellings count as a match: the full file name, the stored path, and the stored path
    // in its colour folder. So a qualifier set in colour is also recognised while black and white
    // is chosen.
    return current == file || current == stored || current == twin;
}

// Finds which pronoun stands at the left of the symbol and gives its place in the manager's list
// through index. When no listed path matches, index is -1. It can be set although the result is
// false, when the path was found in the list but the closer comparison at the end fails, so
// callers should look at the result first.
bool WHoardlineUserEventManager::hasStandardPronoun(const WWordlistEntry& entry, int symbolIndex, bool colour,
                                                    int& index) const
{
    index = -1;
    const WCmlChildObjectList<WCmlSymbol> symbols = entry.symbols();
    if (symbolIndex < 0 || symbolIndex >= symbols.size())
        return false;
    const QString current = WResourceCache::convertFromOldStyleGraphicPath(symbols.at(symbolIndex).fullleft())
                                .replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Reduced to the black and white, marked form, so that a colour path and a full file path lead
    // to the same list entry.
    const QString key = WResourceCache::encodeGraphicPath(colourVariantPath(false, current), false);
    const QStringList paths = WHoardlineManager::mgr()->pronounQualifierPaths();
    for (int i = 0; i < paths.size() && index < 0; ++i)
        if (paths.at(i).contains(key))
            index = i;
    if (index < 0)
        return false;
    QString stored;
    QString file;
    WHoardlineManager::mgr()->pronounQualifier(colour, index, stored, file);
    QString twin = stored;
    if (stored.contains(QLatin1String("/qualifiers/")))
        twin.replace(QStringLiteral("/qualifiers/"), QStringLiteral("/qualifiers_co/"), Qt::CaseInsensitive);
    else if (stored.contains(QLatin1String("/graphics/")))
        twin.replace(QStringLiteral("/graphics/"), QStringLiteral("/graphics_co/"), Qt::CaseInsensitive);
    return current == file || current == stored || current == twin;
}

// Shows a picture chosen by its file. A picture inside a known picture folder is passed on as a
// path with its marker; any other is read in and embedded.
void WHoardlineUserEventManager::showGraphicInPreviewer(const QString& name, const QString& filePath, int designerMode)
{
    WResourcePreviewer* previewer = WHoardlineManager::mgr()->resourcePreviewer();
    if (!WHoardlineManager::mgr()->mainWindow() || !previewer)
        return;
    const QString marked = WResourceCache::encodeGraphicPath(filePath, false);
    // The part before the first slash decides. For a path such as marker/animals/cat.svg it is the
    // marker; the display line then gets the folder without the file name.
    if (WHoardlineManager::rootMarkers().contains(marked.section(QLatin1Char('/'), 0, 0))) {
        previewer->showEntryFields(name, displayPath(marked).section(QLatin1Char('/'), 0, -2));
        previewer->showGraphicByPath(name, marked, designerMode);
        return;
    }
    // A picture outside the picture folders travels inside the wordlist:
    // its path would mean nothing on another computer, or once it moved.
    WWordlistGraphicAttachment attachment;
    if (!attachmentFromFile(filePath, attachment)) {
        warning(tr("Unable to use picture"), tr("The picture could not be read:\n%1").arg(filePath));
        return;
    }
    previewer->showEntryFields(name, QFileInfo(filePath).absolutePath());
    previewer->embedCustomGraphic(name, filePath, designerMode, attachment);
}

// Reads a picture file into an attachment; the suffix chooses how it is stored. When the file
// cannot be opened or its content is not accepted, the result is false and the attachment has not
// been touched.
bool WHoardlineUserEventManager::attachmentFromFile(const QString& file, WWordlistGraphicAttachment& attachment)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    const QString suffix = QFileInfo(file).suffix().toLower();
    // SVG, PNG, JPEG and GIF are kept as they are; any other picture the
    // program reads is kept as PNG.
    QImage image;
    if (suffix == QLatin1String("svg")) {
        // An SVG is accepted on finding its opening tag, without being parsed. The other kinds
        // have to decode as an image before they are taken.
        if (!bytes.contains("<svg"))
            return false;
        attachment.setData(bytes, WWordlistGraphicAttachment::SVG);
        return true;
    }
    if (!image.loadFromData(bytes))
        return false;
    if (suffix == QLatin1String("png"))
        attachment.setData(bytes, WWordlistGraphicAttachment::PNG);
    else if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        attachment.setData(bytes, WWordlistGraphicAttachment::JPEG);
    else if (suffix == QLatin1String("gif"))
        attachment.setData(bytes, WWordlistGraphicAttachment::GIF);
    else
        return attachment.setPixmap(QPixmap::fromImage(image), WWordlistGraphicAttachment::PNG);
    return true;
}

bool WHoardlineUserEventManager::addGraphicToCache(const QString& name, const WWordlistGraphicAttachment& graphic)
{
    return previewCache() && previewCache()->addToCache(name, graphic);
}

// Replaces the marker in a stored path by the folder's readable name. The result is for showing
// only: it no longer holds the marker that the other methods need to find the file. Only the first
// marker found is replaced.
QString WHoardlineUserEventManager::displayPath(const QString& stored)
{
    QString display = stored;
    for (const QString& marker : pathMarkers()) {
        if (stored.contains(marker)) {
            display.replace(marker, WHoardlineManager::mgr()->folderNameOfMarker(marker));
            break;
        }
    }
    return display;
}

void WHoardlineUserEventManager::showEntryInformation(const QString& name, const QString& display,
                                                      const WWordlistEntry& entry, const QUuid& wordlist)
{
    Hoardline* window = WHoardlineManager::mgr()->mainWindow();
    if (!window)
        return;
    WStateViewer* viewer = window->stateViewer();
    viewer->clear();
    viewer->showEntryInformation(name, display, entry, wordlist);
}

void WHoardlineUserEventManager::clearPreviewerFields()
{
    WResourcePreviewer* previewer = WHoardlineManager::mgr()->resourcePreviewer();
    // Another folder of pictures shown in the designer: what described the
    // last picture goes, the word typed for the entry stays.
    if (WHoardlineManager::mgr()->mainWindow() && previewer)
        previewer->clearPictureFields();
}

// False also when there is no previewer, so the commands that open a picture outside then ask for
// the black and white file.
bool WHoardlineUserEventManager::isColourChecked() const
{
    WResourcePreviewer* previewer = WHoardlineManager::mgr()->resourcePreviewer();
    return previewer && previewer->colourBox()->isChecked();
}

// Empties the previewer when the entry it shows came from the browser that has just opened
// something else. An entry from another source stays.
void WHoardlineUserEventManager::cleanPreviewerAfterOpen(QObject* browser)
{
    // Sent before the checks, so the message console is cleared even when the previewer is left
    // alone.
    emit clearMessageConsole();
    WResourcePreviewer* previewer = WHoardlineManager::mgr()->resourcePreviewer();
    Hoardline* window = WHoardlineManager::mgr()->mainWindow();
    if (!browser || !previewer || !window)
        return;
    if ((previewer->entrySource() == WResourcePreviewer::FromControl && browser == window->wordlistControl())
        || (previewer->entrySource() == WResourcePreviewer::FromResourceBrowser
            && browser == window->currentResourceBrowser()))
        previewer->clean();
}

// The narrower case: only the wordlist control is looked at, not the resource browser, and the
// message console is not cleared.
void WHoardlineUserEventManager::cleanPreviewerAfterClose(QObject* browser)
{
    WResourcePreviewer* previewer = WHoardlineManager::mgr()->resourcePreviewer();
    Hoardline* window = WHoardlineManager::mgr()->mainWindow();
    if (browser && previewer && window && previewer->entrySource() == WResourcePreviewer::FromControl
        && browser == window->wordlistControl())
        previewer->clean();
}

WAbstractWordlistBrowser* WHoardlineUserEventManager::wordlistControl() const
{
    Hoardline* window = WHoardlineManager::mgr()->mainWindow();
    return window ? window->wordlistControl() : nullptr;
}

// Copies entries into a browser in slices and calls then at the end. With nothing to do it calls
// then at once, so a caller can put its next step there in either case. Code placed after the call
// itself cannot count on the entries being in.
void WHoardlineUserEventManager::addEntriesToBrowser(WAbstractWordlistBrowser* target,
                                                     const QList<WWordlistEntry>& entries, const QUuid& source,
                                                     const std::function<void()>& then)
{
    if (!target || entries.isEmpty()) {
        if (then)
            then();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A long list is taken in while the window goes on painting; a close
    // meanwhile waits until every entry is in.
    beginSave(tr("Copying entries..."));
    // The callback undoes both steps taken above, the wait cursor and the begun save. They are not
    // undone here, since the copying may still be going on when this method returns.
    target->addEntriesInSlices(entries, source, [this, then](int) {
        endSave();
        QApplication::restoreOverrideCursor();
        if (then)
            then();
    });
}

// Makes one entry for each picture, with the picture as the main part of a single symbol and a new
// id of its own. The paths go in as given.
void WHoardlineUserEventManager::addPicturesToWordlist(const QStringList& paths)
{
    WAbstractWordlistBrowser* control = wordlistControl();
    if (!control || paths.isEmpty())
        return;
    QList<WWordlistEntry> entries;
    for (const QString& path : paths) {
        WCmlSymbol symbol;
        symbol.setMain(path);
        WCmlChildObjectList<WCmlSymbol> symbols;
        symbols.append(symbol);
        // The word is the file name up to its first dot, so cat.small.png gives cat.
        entries << WWordlistEntry(QFileInfo(path).baseName(), QString(), symbols, 0, WUuidGenerator::generateUuid());
    }
    addEntriesToBrowser(control, entries, control->wordlistId());
}

// Only asks for a file and returns its path, empty when the user cancels; embedding the picture is
// left to the caller.
QString WHoardlineUserEventManager::addCustomGraphic()
{
    if (!mainWindowWidget())
        return QString();
    QString patterns;
    // Builds the pattern list from pictureFormats, so the combined filter follows that list. Each
    // pattern ends in a space, and the last one is cut off below.
    for (const QString& format : pictureFormats())
        patterns += QStringLiteral("*.") + format + QLatin1Char(' ');
    patterns.chop(1);
    const QString filter = tr("Supported Images") + QStringLiteral(" (%1)").arg(patterns) + QStringLiteral(";;")
                           + tr("Windows Bitmap") + QStringLiteral(" (*.bmp);;") + tr("GIF") + QStringLiteral(" (*.gif);;")
                           + tr("JPEG") + QStringLiteral(" (*.jpg *.jpeg);;") + tr("Portable Network Graphic")
                           + QStringLiteral(" (*.png);;") + tr("Scalable Vector Graphic") + QStringLiteral(" (*.svg);;")
                           + tr("X11 Bitmap") + QStringLiteral(" (*.xbm);;") + tr("X11 Pixmap")
                           + QStringLiteral(" (*.xpm);;");
    const QString folder = parlancore::pcl && parlancore::pcl->hasDirectoryProvider()
                               ? parlancore::pcl->directoryProvider()->path(WDir::UserPictures)
                               : QString();
    return QFileDialog::getOpenFileName(mainWindowWidget(), tr("Pick a picture file"), folder, filter);
}

// The order matters: pictureFormats leaves out the first two, so emf and wmf must stay in front
// and new formats belong after them.
QStringList WHoardlineUserEventManager::viewerFormats()
{
    return {QStringLiteral("emf"), QStringLiteral("wmf"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
            QStringLiteral("png"), QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("svg"),
            QStringLiteral("xbm"), QStringLiteral("xpm")};
}

QStringList WHoardlineUserEventManager::pictureFormats()
{
    return viewerFormats().mid(2);
}

// Turns the root of an old path into a marker and leaves the rest alone: 3\animals\cat.png becomes
// $(MyPics1)/animals\cat.png. The two characters cut off are the digit and its backslash. Other
// paths come back unchanged.
QString WHoardlineUserEventManager::legacyRootToMarker(const QString& path)
{
    if (path.startsWith(QLatin1String("3\\")))
        return QStringLiteral("$(MyPics1)/") + path.mid(2);
    if (path.startsWith(QLatin1String("4\\")))
        return QStringLiteral("$(MyPics2)/") + path.mid(2);
    return path;
}

// Goes on from legacyRootToMarker to a real file: the remaining backslashes are turned and the
// marker is replaced by the user's folder. With that folder at /pics1, 3\animals\cat.png ends as
// /pics1/animals/cat.png. Without a directory provider the marker stays in the path.
QString WHoardlineUserEventManager::legacyPathToFile(const QString& input)
{
    QString path = legacyRootToMarker(input);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return path;
    WDirectoryProvider* provider = parlancore::pcl->directoryProvider();
    const auto folder = [provider](WDir::DirectoryIdentifier id) {
        QString f = QDir::fromNativeSeparators(provider->path(id));
        // The marker is replaced together with its slash, so the folder has to bring one along, or
        // folder and file name would run together.
        if (!f.isEmpty() && !f.endsWith(QLatin1Char('/')))
            f += QLatin1Char('/');
        return f;
    };
    if (path.contains(QLatin1String("$(MyPics1)/")))
        path.replace(QStringLiteral("$(MyPics1)/"), folder(WDir::LegacyPellixMyPics1));
    else if (path.contains(QLatin1String("$(MyPics2)/")))
        path.replace(QStringLiteral("$(MyPics2)/"), folder(WDir::LegacyPellixMyPics2));
    return path;
}

namespace {
// A picture path of the designer as a file, or empty when it lies outside
// the picture roots.
QString viewerFile(const QString& path, bool colour)
{
    // Only paths that start with a known marker get through, and without the cache there is
    // nothing to decode them with. The callers take the empty result as a reason to do nothing.
    if (!WHoardlineManager::rootMarkers().contains(path.section(QLatin1Char('/'), 0, 0)) || !previewCache())
        return QString();
    return previewCache()->decodeGraphicPath(path, colour);
}

// Starts the program the user set under the key, else the desktop's own
// opener, with the file as its one argument: never through a shell.
void startViewer(const char* key, const QString& argument)
{
    QString program;
    if (parlancore::pcl && parlancore::pcl->hasSettings())
        program = parlancore::pcl->settings().readValue(QStringLiteral("/defaults/system/") + QLatin1String(key));
    // Looked up only when the user has set no program. If the desktop's opener is not found
    // either, nothing is started and no message is shown.
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // The argument travels as a list, so a file name with spaces stays in one piece. The program
    // runs detached and is not ended with this application.
    if (!program.isEmpty())
        QProcess::startDetached(program, {argument});
}
} // namespace

// Opens the picture only when it exists and has one of the known suffixes in any letter case, so
// CAT.PNG passes. The file is the colour or black and white one, as the previewer's box says.
void WHoardlineUserEventManager::showInPictureViewer(const QString& path)
{
    const QString file = viewerFile(path, isColourChecked());
    if (file.isEmpty() || !QFileInfo::exists(file)
        || !viewerFormats().contains(QFileInfo(file).suffix(), Qt::CaseInsensitive))
        return;
    startViewer("pictureViewer", QDir::toNativeSeparators(file));
}

// Has the same conditions as the viewer command, so bitmaps are let through as well; the
// difference is the settings key that names the program.
void WHoardlineUserEventManager::openInVectorEditor(const QString& path)
{
    const QString file = viewerFile(path, isColourChecked());
    if (file.isEmpty() || !QFileInfo::exists(file)
        || !viewerFormats().contains(QFileInfo(file).suffix(), Qt::CaseInsensitive))
        return;
    startViewer("vectorEditor", QDir::toNativeSeparators(file));
}

// Needs no known suffix, since the picture itself is not opened. The program gets the folder and
// not the file: for /pics1/cat.svg it is /pics1.
void WHoardlineUserEventManager::showInFolder(const QString& path)
{
    const QString file = viewerFile(path, isColourChecked());
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    startViewer("fileManager", QDir::toNativeSeparators(QFileInfo(file).absolutePath()));
}
