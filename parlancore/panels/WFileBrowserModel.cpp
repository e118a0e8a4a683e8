/*
 * Supplies the picture browser with readable names and picture paths in place of the file system
 * model's own texts and icons. loadGlosses() fills a table from relative path to gloss,
 * getGlossedFilename() looks names up there or falls back on the file name, and data() calls it on
 * demand and remembers the results. These are keyed by the base model's internal pointers, so they
 * must be dropped when items go or are renamed; the constructor connects the signals for this.
 */
#include "WFileBrowserModel.h"

#include "private/WPanelServices.h"

#include <QAbstractFileIconProvider>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextStream>

namespace {
// The model's own icons and type names go unused (the delegate draws the
// pictures), yet by default each listed file had its type looked up in the
// MIME database and its icon in the theme, on the GUI thread, as its row
// arrived: for a large folder most of the time the listing held it.
class BrowserPlainFileTypes : public QAbstractFileIconProvider
{
public:
    QIcon icon(IconType) const override { return QIcon(); }
    QIcon icon(const QFileInfo&) const override { return QIcon(); }
    QString type(const QFileInfo& info) const override
    {
        return info.isDir() ? QStringLiteral("Folder") : info.suffix();
    }
};

BrowserPlainFileTypes& browserPlainFileTypes()
{
    static BrowserPlainFileTypes provider;
    return provider;
}
} // namespace

WFileBrowserModel::WFileBrowserModel(QObject* parent)
    : QFileSystemModel(parent)
    , m_defaultFolderPicture(nsPanelServices::directory(WDir::ProgramIcons) + QStringLiteral("folder.emf"))
    , m_glossRoot(nsPanelServices::directory(WDir::PellixPictures))
{
    // The thumbnail delegate draws the pictures; the model's own icon
    // look-ups would only cost time.
    setOption(QFileSystemModel::DontUseCustomDirectoryIcons);
    setIconProvider(&browserPlainFileTypes());
    setOption(QFileSystemModel::DontWatchForChanges, false);
    // Items that go take their remembered names with them.
    auto forget = [this] {
        // The address of a freed item may be reused for a new one, and a kept entry would then
        // give it the wrong name. Everything can be cleared, as data() works the entries out
        // again.
        m_displayNames.clear();
        m_toolTips.clear();
        m_decorations.clear();
    };
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this, forget);
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, forget);
    connect(this, &QFileSystemModel::fileRenamed, this, forget);
    const QString lexical = nsPanelServices::directory(WDir::LexicalWordlists);
    if (!lexical.isEmpty())
        loadGlosses(lexical + QStringLiteral("English_UK/ResourcesPP.txt"));
}

WFileBrowserModel::~WFileBrowserModel() = default;

// Clears the old glosses first, so a file that cannot be opened leaves none and gives 0. When a
// key occurs twice the later line wins and the key counts once.
int WFileBrowserModel::loadGlosses(const QString& fileName)
{
    m_glosses.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    QString text;
    // A byte order mark picks the decoder; without one the bytes are read in the system's local
    // encoding.
    if (auto encoding = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*encoding);
        text = decoder(bytes);
    } else {
        text = QString::fromLocal8Bit(bytes);
    }
    // A mark left in the text would become part of the first key and spoil its look-up.
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const int tab = int(line.indexOf(QLatin1Char('\t')));
        // Keys get the form getGlossedFilename() looks up, lower case with forward slashes: a line
        // with Animals\Cat.emf, a tab and Cat gives the key animals/cat.emf and the gloss Cat.
        QString key = (tab < 0 ? line : line.left(tab)).toLower();
        key.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString gloss = (tab < 0 ? line : line.mid(tab + 1)).trimmed();
        m_glosses.insert(key, gloss);
    }
    return int(m_glosses.size());
}

void WFileBrowserModel::sort(int, Qt::SortOrder)
{
}

// While disabled, data() returns nothing for every role. With a refresh folder set, only the first
// column of its rows is reported as changed; without one, or when it has no valid index, the
// layout as a whole is.
void WFileBrowserModel::setEnabled(bool enabled)
{
    m_enabled = enabled;
    const QModelIndex root = m_refreshRoot.isEmpty() ? QModelIndex() : index(m_refreshRoot);
    if (root.isValid())
        emit dataChanged(index(0, 0, root), index(qMax(0, rowCount(root) - 1), 0, root));
    else
        emit layoutChanged();
}

void WFileBrowserModel::setRootPathForRefresh(const QString& path)
{
    m_refreshRoot = path;
}

QString WFileBrowserModel::getFolderThumbnailPath(const QString& folder) const
{
    const QString own = folder + QStringLiteral("/foldericon.emf");
    return QFileInfo::exists(own) ? own : m_defaultFolderPicture;
}

QString WFileBrowserModel::getGlossedFilename(const QString& path, bool forDisplay) const
{
    const QString pictures = m_glossRoot.toLower();
    const QString lower = path.toLower();
    QString name;
    if (!pictures.isEmpty() && lower.contains(pictures) && lower != pictures) {
        QString key = lower;
        // Cuts the gloss folder out of the path: with C:/Pics/ as the folder,
        // C:/Pics/Animals/Cat.emf becomes animals/cat.emf. Without its closing slash the folder
        // would leave a key that starts with a slash.
        key.remove(pictures);
        name = m_glosses.value(key);
    }
    // A gloss of xxx counts as none. Without a gloss, Photo.png is shown as photo with photo.png
    // as its tool tip, while Cat.emf gives cat for both.
    if (name.isEmpty() || name == QLatin1String("xxx")) {
        const QFileInfo info(lower);
        name = (forDisplay || info.suffix() == QLatin1String("emf")) ? info.completeBaseName() : info.fileName();
    }
    if (name.size() >= maxNameLength)
        name.truncate(maxNameLength);
    return name;
}

QVariant WFileBrowserModel::data(const QModelIndex& index, int role) const
{
    if (!m_enabled)
        return QVariant();
    if (!index.isValid())
        return QFileSystemModel::data(index, role);
    if (index.column() == 0) {
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::DecorationRole) {
            const auto& known = role == Qt::DisplayRole   ? m_displayNames
                                : role == Qt::ToolTipRole ? m_toolTips
                                                          : m_decorations;
            const auto found = known.constFind(index.internalPointer());
            if (found != known.constEnd())
                return *found;
        } else if (role != QFileSystemModel::FilePathRole && role != QFileSystemModel::FileNameRole) {
            // The other roles a paint asks for (font, colours, alignment)
            // need no path: working one out walks up the folder tree, for
            // every item of every paint.
            return QFileSystemModel::data(index, role);
        }
    }
    const QString path = filePath(index);
    // Matches roots such as C:/, which keep the base model's name: a path that ends in a slash has
    // no file name to show.
    const bool driveRoot = path.size() == 3 && path.endsWith(QLatin1String(":/"));
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() != 0 || driveRoot || path == QLatin1String("/"))
            return QFileSystemModel::data(index, role);
        return *m_displayNames.insert(index.internalPointer(), getGlossedFilename(path, true));
    case Qt::ToolTipRole:
        if (driveRoot || path == QLatin1String("/"))
            return QFileSystemModel::data(index, Qt::DisplayRole);
        return *m_toolTips.insert(index.internalPointer(), getGlossedFilename(path, false));
    case Qt::DecorationRole:
        if (index.column() != 0)
            return QFileSystemModel::data(index, role);
        if (driveRoot || path == QLatin1String("/")) {
            // Drives A and B get the floppy icon, other letters and the root / the hard disk. If
            // the icon is null, the base model's decoration is used.
            const QChar letter = path.at(0).toUpper();
            const QIcon icon = nsPanelServices::icon(letter == QLatin1Char('A') || letter == QLatin1Char('B')
                                                         ? QStringLiteral("floppy")
                                                         : QStringLiteral("harddisk"));
            return icon.isNull() ? QFileSystemModel::data(index, role) : QVariant(icon);
        }
        // The value is a path string, not an icon: the file itself, or for a folder the picture
        // chosen by getFolderThumbnailPath().
        return *m_decorations.insert(index.internalPointer(), isDir(index) ? getFolderThumbnailPath(path) : path);
    default:
        return QFileSystemModel::data(index, role);
    }
}

#include "moc_WFileBrowserModel.cpp"
