/*
 * Reads and changes settings in an XML file by loading the whole document for each call. A name
 * becomes a lower-case path, elementFromKey() walks or builds that path in the loaded document,
 * and a change is then saved by cleanupSettingsDocument(). The public calls pass m_filePath to
 * protected overloads that do the work. Changes are refused unless initialise() could open the
 * file for writing, and also when the file's root belongs to another module.
 */
#include "WLauncherSettings.h"

#include "WDirectoryProvider.h"
#include "WFile.h"
#include "parlancore.h"
#include "WXmlDepthGuard.h"

#include <QDomDocument>
#include <QFile>
#include <QSaveFile>

WLauncherSettings::WLauncherSettings(QObject* parent) : QObject(parent)
{
    // Without the global object or its directory provider the path stays empty, so m_writable
    // stays false and changes are refused.
    if (parlancore::pcl) {
        m_moduleName = parlancore::pcl->moduleName();
        if (parlancore::pcl->hasDirectoryProvider())
            m_filePath = parlancore::pcl->directoryProvider()->filename(WFile::LauncherConfigFile);
    }
    initialise();
}

WLauncherSettings::WLauncherSettings(const QString& filePath, const QString& moduleName, QObject* parent)
    : QObject(parent), m_filePath(filePath), m_moduleName(moduleName)
{
    initialise();
}

WLauncherSettings::~WLauncherSettings() = default;

void WLauncherSettings::initialise()
{
    if (m_filePath.isEmpty())
        return;
    QFile file(m_filePath);
    // Append keeps the existing contents, which WriteOnly alone would truncate. Opening also
    // creates a missing file, which prepareSettingsDocument() later accepts as blank. The file
    // closes again on return; only the answer is kept.
    m_writable = file.open(QIODevice::WriteOnly | QIODevice::Append);
}

QString WLauncherSettings::documentPath(const QString& name) const
{
    // With module "Launcher" and current key "Options", "Size" gives "launcher/options/size",
    // while "/Size" gives "launcher//size". The doubled slash is harmless because elementFromKey()
    // skips it.
    const QString key = name.startsWith(QLatin1Char('/')) ? name : m_currentKey + QLatin1Char('/') + name;
    return (m_moduleName + QLatin1Char('/') + key).toLower();
}

QDomElement WLauncherSettings::elementFromKey(QDomDocument& document, const QString& path)
{
    // Starting at the document makes the first segment the root element. QDom nodes are handles to
    // shared data, so an element appended here becomes part of the caller's document.
    QDomNode current = document;
    QString remaining = path;
    for (;;) {
        while (remaining.startsWith(QLatin1Char('/')))
            remaining.remove(0, 1);
        const int slash = int(remaining.indexOf(QLatin1Char('/')));
        const QString segment = slash < 0 ? remaining : remaining.left(slash);
        remaining = slash < 0 ? QString() : remaining.mid(slash + 1);
        // Only the direct children count: a deeper element of the same
        // name belongs to another key.
        QDomElement next = current.firstChildElement(segment);
        if (next.isNull()) {
            next = document.createElement(segment);
            current.appendChild(next);
        }
        current = next;
        // Trailing slashes must go before the test for the end. Otherwise "launcher//" would lead
        // to another round with an empty segment, and firstChildElement() with an empty name takes
        // whichever child comes first. As it is, that path ends at the root.
        while (remaining.startsWith(QLatin1Char('/')))
            remaining.remove(0, 1);
        if (remaining.isEmpty())
            return next;
    }
}

bool WLauncherSettings::prepareSettingsDocument(QDomDocument& document, const QString& filePath)
{
    QReadLocker locker(&m_lock);
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    // A blank file is a valid start without any settings, though a parser would reject it. The
    // document then stays as the caller made it, with its document type and no root.
    if (text.trimmed().isEmpty())
        return true;
    return WXmlDepthGuard::setContent(document, text);
}

bool WLauncherSettings::cleanupSettingsDocument(const QDomDocument& document, const QString& filePath)
{
    QWriteLocker locker(&m_lock);
    const QByteArray text = document.toString(1).toUtf8();
    // The whole file is replaced at once, so that a failed write leaves the
    // old settings in place.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Returning before commit() drops the temporary file, so a short write leaves the target
    // untouched.
    if (file.write(text) != text.size())
        return false;
    return file.commit();
}

namespace {
QDomDocument launcherDocument(const QString& moduleName)
{
    QDomImplementation implementation;
    return QDomDocument(implementation.createDocumentType(moduleName + QStringLiteral(":settings"), QString(),
                                                          QString()));
}

// A file whose root is not the module's is not this launcher's file (or is
// damaged): a key written into it would become a second root, which no
// reader takes, so nothing is written into it.
bool holdsAnotherRoot(const QDomDocument& document, const QString& moduleName)
{
    // No root at all is accepted, since the first key written creates it. The name is compared in
    // lower case because documentPath() lowers the module name too.
    const QDomElement root = document.documentElement();
    return !root.isNull() && root.tagName() != moduleName.toLower();
}

// Looks at direct children only, so the text of a nested key is not mistaken for this element's
// value. The result is null when there is no text.
QDomText firstTextChild(const QDomElement& element)
{
    for (QDomNode n = element.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isText())
            return n.toText();
    return QDomText();
}
} // namespace

QString WLauncherSettings::readValue(const QString& name)
{
    return readValue(name, m_filePath);
}

bool WLauncherSettings::writeValue(const QString& name, const QString& value)
{
    return writeValue(name, value, m_filePath);
}

bool WLauncherSettings::removeKey(const QString& key)
{
    return removeKey(key, m_filePath);
}

QStringList WLauncherSettings::enumKeys(const QString& name)
{
    return enumKeys(name, m_filePath);
}

QString WLauncherSettings::readValue(const QString& name, const QString& filePath)
{
    QDomDocument document = launcherDocument(m_moduleName);
    if (!prepareSettingsDocument(document, filePath))
        return QString();
    // Elements created for a missing key are discarded with the local document. A missing key and
    // an empty value both come back as an empty string.
    return firstTextChild(elementFromKey(document, documentPath(name))).data();
}

bool WLauncherSettings::writeValue(const QString& name, const QString& value, const QString& filePath)
{
    // The flag dates from construction; it is not tested again for each call.
    if (!m_writable)
        return false;
    QDomDocument document = launcherDocument(m_moduleName);
    if (!prepareSettingsDocument(document, filePath) || holdsAnotherRoot(document, m_moduleName))
        return false;
    QDomElement element = elementFromKey(document, documentPath(name));
    // An existing text node is changed in place, so keys nested in the same element survive a new
    // value.
    QDomText text = firstTextChild(element);
    if (text.isNull())
        element.appendChild(document.createTextNode(value));
    else
        text.setData(value);
    return cleanupSettingsDocument(document, filePath);
}

bool WLauncherSettings::removeKey(const QString& key, const QString& filePath)
{
    if (!m_writable)
        return false;
    QDomDocument document = launcherDocument(m_moduleName);
    if (!prepareSettingsDocument(document, filePath) || holdsAnotherRoot(document, m_moduleName))
        return false;
    // A missing key is first created in memory and then removed, so removing it is not an error.
    QDomElement element = elementFromKey(document, documentPath(key));
    element.parentNode().removeChild(element);
    return cleanupSettingsDocument(document, filePath);
}

QStringList WLauncherSettings::enumKeys(const QString& name, const QString& filePath)
{
    QDomDocument document = launcherDocument(m_moduleName);
    if (!prepareSettingsDocument(document, filePath))
        return {};
    QStringList keys;
    const QDomElement element = elementFromKey(document, documentPath(name));
    // Lists the direct children in file order, without descending into them. An empty name with no
    // current key lists the children of the root.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        keys.append(child.tagName());
    return keys;
}

bool WLauncherSettings::createBackup() const
{
    QReadLocker locker(&m_lock);
    // QFile::copy() does not overwrite, so the result is false when a backup already exists.
    return QFile::copy(m_filePath, m_filePath + QStringLiteral(".bak"));
}

// The meta-object code of this class, compiled with it.
#include "moc_WLauncherSettings.cpp"
