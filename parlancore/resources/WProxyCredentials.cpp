/*
 * Stores the proxy password as UTF-8 text in a file that only its owner may read or write, and
 * reads it back only while that still holds. Writing and reading both take the location from
 * passwordFile(), so the two meet only when given the same folder.
 */
#include "WProxyCredentials.h"
#include "WDirectoryProvider.h"
#include "WLogger.h"
#include "WTracer.h"
#include "parlancore.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QFileDevice::Permissions kProxyUserOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

QString WProxyCredentials::passwordFile(const QString& folder)
{
    // The first folder that is not empty wins: the caller's, then the directory provider's, then
    // Qt's standard data location.
    QString dir = folder;
    if (dir.isEmpty() && parlancore::pcl && parlancore::pcl->directoryProvider())
        dir = parlancore::pcl->directoryProvider()->path(WDir::UserApplicationData);
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + QStringLiteral("proxy-password");
}

bool WProxyCredentials::writePassword(const QString& password, const QString& folder)
{
    const QString path = passwordFile(folder);
    // Removing a file that is not there counts as success.
    if (password.isEmpty())
        return !QFile::exists(path) || QFile::remove(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file, so an early return leaves the old password as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The mode is set before the password is written.
    if (!file.setPermissions(kProxyUserOnly))
        return false;
    file.write(password.toUtf8());
    if (!file.commit())
        return false;
    return QFile::setPermissions(path, kProxyUserOnly);
}

QString WProxyCredentials::readPassword(const QString& folder)
{
    const QString path = passwordFile(folder);
    QFile file(path);
    if (!file.exists())
        return QString();
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                            | QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    // One bit is enough: mode 0640 has ReadGroup set and is refused, 0600 passes.
    if (file.permissions() & others) {
        W_TRACER(WLogger::SYSTEM)(WLogger::Warning, "The proxy password file %s is open to other users; not used.",
                                  qPrintable(path));
        return QString();
    }
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.read(4096));
}
