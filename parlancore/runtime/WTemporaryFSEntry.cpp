/*
 * Builds the names of temporary entries. The constructor makes sure the template holds a
 * placeholder, and generateUniqueFilename puts a uuid in its place; creating and removing the
 * entry is left to the derived classes.
 */
#include "WTemporaryFSEntry.h"

#include "WDirectoryProvider.h"
#include "WUuidGenerator.h"

#include <QDir>

#if __has_include("parlancore.h") && !defined(W_SCRATCH_BUILD)
#include "parlancore.h"
#define W_HAVE_APPLICATION_OBJECT 1
#endif

namespace {
const QString kPlaceholder = QStringLiteral("XXXXXX");
}

WTemporaryFSEntry::WTemporaryFSEntry(const QString& fileTemplate)
    : m_fileTemplate(fileTemplate)
{
    // "notes" becomes "notes.XXXXXX", so each template has a place for the uuid.
    if (!m_fileTemplate.contains(kPlaceholder))
        m_fileTemplate += QLatin1Char('.') + kPlaceholder;
}

WTemporaryFSEntry::~WTemporaryFSEntry() = default;

QString WTemporaryFSEntry::generateUniqueFilename(const QString& fileTemplate)
{
    QString name = fileTemplate;
    name.replace(kPlaceholder, WUuidGenerator::generateUuid().toString(QUuid::WithoutBraces));
    return name;
}

QString WTemporaryFSEntry::defaultTemplate()
{
    QString temp;
#ifdef W_HAVE_APPLICATION_OBJECT
    if (parlancore::pcl && parlancore::pcl->directoryProvider())
        temp = parlancore::pcl->directoryProvider()->path(WDir::UserTemp);
#endif
    // Also reached when the directory provider returns an empty path.
    if (temp.isEmpty()) {
        // Without an application object: the system temporary folder; the
        // uuid in the name cannot be guessed by other users.
        temp = QDir::tempPath() + QLatin1Char('/');
    }
    // "/tmp/" gives "/tmp/.XXXXXX", a hidden name on Unix.
    return temp + QStringLiteral(".XXXXXX");
}
