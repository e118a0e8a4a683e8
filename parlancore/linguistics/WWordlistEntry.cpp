/*
 * Keeps one wordlist entry as a copyable value and turns the picture paths of its symbols into
 * links or into attachments the entry owns. Text lines and existing entries send their nine
 * picture parts through locateTykGraphic(), which decides by the leading folder number and hands
 * pictures to embed to processEmbedding(). That method reads the file, appends an attachment and
 * returns its id, which replaces the path in the symbol. Folders come from a process-wide override
 * table or else the directory provider. The stream operators carry symbols and attachments
 * together, so the ids still match after loading.
 */
#include "WWordlistEntry.h"

#include "WDirectoryProvider.h"
#include "WRawStreamValue.h"
#include "WPictureFiles.h"
#include "WUuidGenerator.h"
#include "parlancore.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QMutex>

namespace {

// The numbered root of a stored picture path: the text before the first
// backslash read as a number, 0 when it is none.
int rootOf(const QString& path)
{
    // For example "3\animals\cat.png" gives 3, while "animals\cat.png" gives 0 because toInt()
    // returns 0 for text that is no number.
    const int slash = int(path.indexOf(QLatin1Char('\\')));
    return (slash < 0 ? path : path.left(slash)).toInt();
}

// Guards s_folderOverrides, which all entries share and which may be read by one thread while
// another changes it.
QMutex s_folderMutex;
QHash<int, QString> s_folderOverrides;

// An override wins over the directory provider, and the lock is released before the provider is
// asked. With neither at hand the result is empty, which joinInside() refuses, so the picture
// stays a link.
QString directoryPath(WDir::DirectoryIdentifier id)
{
    {
        QMutexLocker locker(&s_folderMutex);
        const auto it = s_folderOverrides.constFind(int(id));
        if (it != s_folderOverrides.constEnd())
            return it.value();
    }
    if (!parlancore::pcl || !parlancore::pcl->directoryProvider())
        return QString();
    return parlancore::pcl->directoryProvider()->path(id);
}

// The relative part joined to the base folder, or an empty text when the
// relative part is absolute or climbs out of the folder: a path taken from an
// imported line must not reach files elsewhere on the machine.
QString joinInside(const QString& base, const QString& relative)
{
    if (base.isEmpty() || relative.isEmpty())
        return QString();
    // The test for a colon in second place also catches drive paths such as "C:pic.png", which
    // isAbsolutePath() does not report as absolute.
    if (relative.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(relative)
        || (relative.size() > 1 && relative.at(1) == QLatin1Char(':')))
        return QString();
    const QString cleanBase = QDir::cleanPath(base);
    const QString full = QDir::cleanPath(cleanBase + QLatin1Char('/') + relative);
    // cleanPath() has resolved any ".." by now, so a plain prefix test is enough. The slash at the
    // end matters: with base "/pics", the relative path "../pics2/a.png" becomes "/pics2/a.png",
    // which starts with "/pics" but not with "/pics/".
    if (!full.startsWith(cleanBase + QLatin1Char('/')))
        return QString();
    return full;
}

} // namespace

void WWordlistEntry::setPictureFolderOverride(WDir::DirectoryIdentifier id, const QString& path)
{
    QMutexLocker locker(&s_folderMutex);
    if (path.isEmpty())
        s_folderOverrides.remove(int(id));
    else
        s_folderOverrides.insert(int(id), path);
}

WWordlistEntry::WWordlistEntry()
    : QObject(nullptr), m_priority(0), m_uuid(WUuidGenerator::generateUuid())
{
}

// QObject cannot be copied, so the base is built anew without a parent and only the entry's own
// fields are taken over. The id is kept, which makes the copy equal to its source under
// operator==.
WWordlistEntry::WWordlistEntry(const WWordlistEntry& other)
    : QObject(nullptr), m_word(other.m_word), m_conceptcode(other.m_conceptcode), m_priority(other.m_priority),
      m_uuid(other.m_uuid), m_symbols(other.m_symbols), m_customGraphics(other.m_customGraphics)
{
}

WWordlistEntry::WWordlistEntry(const QString& word, const QString& conceptcode,
                               const WCmlChildObjectList<WCmlSymbol>& symbols, int priority, const QUuid& uuid)
    : QObject(nullptr), m_word(word.toLower()), m_conceptcode(conceptcode), m_priority(priority), m_uuid(uuid),
      m_symbols(symbols)
{
}

WWordlistEntry::~WWordlistEntry() = default;

WWordlistEntry& WWordlistEntry::operator=(const WWordlistEntry& other)
{
    if (this == &other)
        return *this;
    m_word = other.m_word;
    m_conceptcode = other.m_conceptcode;
    m_priority = other.m_priority;
    m_uuid = other.m_uuid;
    m_symbols = other.m_symbols;
    m_customGraphics = other.m_customGraphics;
    return *this;
}

// Symbols are compared position by position, so the same symbols in another order make two entries
// unequal; hasEqualWordAndSymbolFile() is the comparison that ignores order.
bool WWordlistEntry::operator==(const WWordlistEntry& other) const
{
    if (m_word != other.m_word || m_conceptcode != other.m_conceptcode || m_priority != other.m_priority
        || m_uuid != other.m_uuid || m_symbols.size() != other.m_symbols.size()
        || m_customGraphics != other.m_customGraphics)
        return false;
    for (int i = 0; i < m_symbols.size(); ++i) {
        if (!(m_symbols.at(i) == other.m_symbols.at(i)))
            return false;
    }
    return true;
}

// Sorts by word and then by rising priority: "cat" with 1 comes before "cat" with 2. Entries that
// agree in both are equivalent for sorting even when operator== tells them apart by id or symbols.
// operator> must keep using the same two keys.
bool WWordlistEntry::operator<(const WWordlistEntry& other) const
{
    if (m_word != other.m_word)
        return m_word < other.m_word;
    return m_priority < other.m_priority;
}

bool WWordlistEntry::operator>(const WWordlistEntry& other) const
{
    if (m_word != other.m_word)
        return other.m_word < m_word;
    return m_priority > other.m_priority;
}

// Concept code, priority, id and attachments play no part here. Embedded pictures are compared
// through the symbol's text, so two separate embeddings of one file, having different ids, do not
// match.
bool WWordlistEntry::hasEqualWordAndSymbolFile(const WWordlistEntry& other) const
{
    if (m_word != other.m_word || m_symbols.size() != other.m_symbols.size())
        return false;
    for (int i = 0; i < m_symbols.size(); ++i) {
        bool found = false;
        for (int j = 0; j < other.m_symbols.size() && !found; ++j)
            found = m_symbols.at(i) == other.m_symbols.at(j);
        if (!found)
            return false;
    }
    return true;
}

WWordlistEntry WWordlistEntry::fromTykString(const QString& line, bool embed)
{
    WWordlistEntry entry;
    // Empty parts must be kept because fields are found by position: a line without a concept code
    // still has its priority in field 2.
    const QStringList fields = line.split(QLatin1Char('|'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    entry.m_uuid = WUuidGenerator::generateUuid();
    entry.m_word = fields.value(0);
    // A line with fewer than 12 fields yields just the word and an id, with priority 0 and no
    // symbols. Fields after the twelfth are ignored. The word keeps its case here, unlike in the
    // constructor that takes a word.
    if (fields.size() < 12)
        return entry;

    entry.m_conceptcode = fields.at(1);
    entry.m_priority = fields.at(2).toInt();
    WCmlSymbol symbol;
    // Called on the new entry, since an embedded picture is appended to that entry's own
    // attachments and the symbol must refer to an attachment in the same entry.
    symbol.setMain(entry.locateTykGraphic(fields.at(3), embed));
    symbol.setFullleft(entry.locateTykGraphic(fields.at(4), embed));
    symbol.setTopleft(entry.locateTykGraphic(fields.at(5), embed));
    symbol.setBottomleft(entry.locateTykGraphic(fields.at(6), embed));
    symbol.setFullright(entry.locateTykGraphic(fields.at(7), embed));
    symbol.setTopright(entry.locateTykGraphic(fields.at(8), embed));
    symbol.setBottomright(entry.locateTykGraphic(fields.at(9), embed));
    symbol.setTop(entry.locateTykGraphic(fields.at(10), embed));
    symbol.setExtra(entry.locateTykGraphic(fields.at(11), embed));
    WCmlChildObjectList<WCmlSymbol> symbols;
    symbols.append(symbol);
    entry.m_symbols = symbols;
    return entry;
}

// Runs every picture part again with embedding on. Parts that already hold an attachment id in
// braces come back unchanged, so a second run does not attach those pictures twice; links that
// could not be embedded are tried again.
void WWordlistEntry::convertSoftLinksTYKToTYKFFormat()
{
    WCmlChildObjectList<WCmlSymbol> converted;
    for (int i = 0; i < m_symbols.size(); ++i) {
        WCmlSymbol symbol(m_symbols.at(i));
        symbol.setMain(locateTykGraphic(symbol.main(), true));
        symbol.setFullleft(locateTykGraphic(symbol.fullleft(), true));
        symbol.setTopleft(locateTykGraphic(symbol.topleft(), true));
        symbol.setBottomleft(locateTykGraphic(symbol.bottomleft(), true));
        symbol.setFullright(locateTykGraphic(symbol.fullright(), true));
        symbol.setTopright(locateTykGraphic(symbol.topright(), true));
        symbol.setBottomright(locateTykGraphic(symbol.bottomright(), true));
        symbol.setTop(locateTykGraphic(symbol.top(), true));
        symbol.setExtra(locateTykGraphic(symbol.extra(), true));
        converted.append(symbol);
    }
    if (!converted.isEmpty())
        m_symbols = converted;
}

// Returns the text to store in the symbol: empty, a numbered path, or an attachment id in braces.
// May append to m_customGraphics as a side effect.
QString WWordlistEntry::locateTykGraphic(const QString& path, bool embed)
{
    if (path.isEmpty())
        return QString();
    QString numbered = path;
    int root = rootOf(numbered);
    // No folder number in front means either an id in braces, which is already final, or a path in
    // the other notation, which is converted and then examined again. A path that has no number
    // even after that is dropped.
    if (root < 1) {
        if (path.startsWith(QLatin1Char('{')) && path.endsWith(QLatin1Char('}')))
            return path;
        numbered = WPictureFiles::convertFromNewStyleGraphicPath(path);
        root = rootOf(numbered);
        if (root < 1)
            return QString();
    }
    // Folders 1, 2 and 7 stay links whatever embed says.
    if (root == 1 || root == 2 || root == 7)
        return numbered;
    if (!embed && (root == 3 || root == 4))
        return numbered;
    // Reached by folders 3 and 4 when embed is set, and by other numbers such as 5 or 8 even when
    // it is not.
    return processEmbedding(numbered, root);
}

// Tries to turn a numbered path into an attachment. Whenever that fails the given path is returned
// unchanged, so the symbol keeps its link and the entry gains nothing.
QString WWordlistEntry::processEmbedding(const QString& path, int root)
{
    // Cuts off the number and its backslash: for "3\animals\cat.png" and root 3 this skips two
    // characters and leaves "animals\cat.png", then "animals/cat.png". A bare "5" leaves nothing,
    // which joinInside() refuses.
    QString relative = path.mid(QString::number(root).size() + 1);
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));

    QString full;
    if (root == 3 || root == 4) {
        const QString base = directoryPath(root == 3 ? WDir::LegacyPellixMyPics1 : WDir::LegacyPellixMyPics2);
        const QString fallback = directoryPath(root == 3 ? WDir::LegacyFNK2MyPics1 : WDir::LegacyFNK2MyPics2);
        full = joinInside(base, relative);
        // The second folder is used only when the first gave a valid path with no file there and
        // the second does have the file. Otherwise the first path stays, and a later warning names
        // it.
        if (!full.isEmpty() && !QFileInfo::exists(full) && !fallback.isEmpty()) {
            const QString other = joinInside(fallback, relative);
            if (!other.isEmpty() && QFileInfo::exists(other))
                full = other;
        }
    } else {
        full = joinInside(directoryPath(WDir::PelResources), relative);
    }
    if (full.isEmpty()) {
        qWarning("Picture %s is not inside its picture folder; it stays a link", qPrintable(path));
        return path;
    }

    // The format is chosen by the file name's ending in lower case, so "Cat.JPG" counts as JPEG.
    // An ending that is not recognised leaves the link without a warning.
    const int dot = int(full.lastIndexOf(QLatin1Char('.')));
    const QString extension = (dot < 0 ? full : full.mid(dot + 1)).toLower();
    WWordlistGraphicAttachment::Type type;
    if (extension == QLatin1String("gif"))
        type = WWordlistGraphicAttachment::GIF;
    else if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        type = WWordlistGraphicAttachment::JPEG;
    else if (extension == QLatin1String("png"))
        type = WWordlistGraphicAttachment::PNG;
    else if (WPictureFiles::vectorFormats().contains(extension))
        type = WWordlistGraphicAttachment::SVG;
    else
        return path;

    QByteArray bytes;
    if (type == WWordlistGraphicAttachment::SVG) {
        // Vector pictures other than SVG need the resource cache's metafile
        // reader and the SVG writer; until those can convert, an SVG file is
        // taken as it is and the others stay links.
        if (extension != QLatin1String("svg")) {
            qWarning("Picture %s cannot be converted to SVG; it stays a link", qPrintable(full));
            return path;
        }
        QFile file(full);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    } else {
        QImage image;
        QFile file(full);
        // No format is passed, so Qt detects it from the content; a PNG file named ".jpg" still
        // loads and is then stored as JPEG.
        if (file.open(QIODevice::ReadOnly))
            image.loadFromData(file.readAll());
        if (!image.isNull()) {
            // Only pictures over the limit are scaled, and small ones are never enlarged. Keeping
            // the aspect ratio, an 800 by 600 picture under a limit of 400 by 400 would become 400
            // by 300.
            const QSize limit = WPictureFiles::maximumImageSizeDefault();
            if (image.width() > limit.width() || image.height() > limit.height())
                image = image.scaled(limit, Qt::KeepAspectRatio, Qt::FastTransformation);
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            const bool png = type == WWordlistGraphicAttachment::PNG;
            if (!image.save(&buffer, png ? "PNG" : "JPEG", -1))
                bytes.clear();
            // Qt cannot write GIF, so the bytes above were saved as JPEG and the recorded type has
            // to follow them.
            if (type == WWordlistGraphicAttachment::GIF)
                type = WWordlistGraphicAttachment::JPEG;
        }
    }
    // A picture that cannot be read gives no attachment: an empty one would
    // replace a working link by a blank symbol.
    if (bytes.isEmpty()) {
        qWarning("Picture %s cannot be read; it stays a link", qPrintable(full));
        return path;
    }
    // The constructor gives the attachment its id, and the copy put in the list keeps it, so the
    // returned text in braces leads back to that attachment. Each call makes a new one, even for a
    // file embedded before.
    const WWordlistGraphicAttachment attachment(bytes, type);
    m_customGraphics.append(attachment);
    return attachment.uuid().toString();
}

// The order and integer widths here are the stored format: four fields, a counted list of symbols,
// then a counted list of pictures with id, type and data. Any change must be mirrored in
// operator>>.
QDataStream& operator<<(QDataStream& stream, const WWordlistEntry& entry)
{
    stream << entry.m_word << entry.m_conceptcode << qint32(entry.m_priority) << entry.m_uuid;
    stream << quint32(entry.m_symbols.size());
    for (int i = 0; i < entry.m_symbols.size(); ++i)
        stream << entry.m_symbols.at(i);
    stream << quint32(entry.m_customGraphics.size());
    for (const WWordlistGraphicAttachment& graphic : entry.m_customGraphics) {
        stream << graphic.uuid();
        WRawStreamValue::write(stream, qint32(graphic.type()));
        stream << graphic.data();
    }
    return stream;
}

// Overwrites the entry as it reads, so after a failure the entry is partly filled and the caller
// has to look at the stream's status.
QDataStream& operator>>(QDataStream& stream, WWordlistEntry& entry)
{
    qint32 priority = 0;
    stream >> entry.m_word >> entry.m_conceptcode >> priority >> entry.m_uuid;
    entry.m_priority = priority;

    WCmlChildObjectList<WCmlSymbol> symbols;
    quint32 count = 0;
    stream >> count;
    // The count comes from the data and is not used to reserve memory. Items are added one by one
    // and the first failed read ends the loop, so a huge count in a short stream does no more than
    // stop early.
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        WCmlSymbol symbol;
        stream >> symbol;
        if (stream.status() != QDataStream::Ok)
            break;
        symbols.append(symbol);
        if (stream.atEnd())
            break;
    }
    entry.m_symbols = symbols;

    entry.m_customGraphics.clear();
    count = 0;
    stream >> count;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        QUuid uuid;
        qint32 type = 0;
        QByteArray data;
        stream >> uuid;
        WRawStreamValue::read(stream, type);
        stream >> data;
        // Checked before the cast below, so that no number outside the enum's range becomes a
        // Type. The error status also tells the caller that the entry was not read whole.
        if (stream.status() == QDataStream::Ok
            && (type < WWordlistGraphicAttachment::PNG || type > WWordlistGraphicAttachment::SVG))
            stream.setStatus(QDataStream::ReadCorruptData); // names no picture format
        if (stream.status() != QDataStream::Ok)
            break;
        WWordlistGraphicAttachment graphic(data, WWordlistGraphicAttachment::Type(type));
        // The constructor has just generated a new id; the stored one must replace it, or the
        // symbols that name this picture would no longer find it.
        graphic.setUuid(uuid);
        entry.m_customGraphics.append(graphic);
        if (stream.atEnd())
            break;
    }
    return stream;
}

// The meta-object code of this class, compiled with it.
#include "moc_WWordlistEntry.cpp"
