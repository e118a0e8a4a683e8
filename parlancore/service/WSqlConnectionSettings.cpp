/*
 * Turns the service's textual connection settings into a configured QSqlDatabase and fetches its
 * password. configure only fills in the handle and leaves opening it to the caller. The password
 * functions return an empty string on failure, so a caller tells failure from an empty password by
 * the error text.
 */
#include "WSqlConnectionSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>

#include <sys/stat.h>
#include <unistd.h>

void WSqlConnectionSettings::configure(QSqlDatabase& database, const QString& host, const QString& user,
                                       const QString& password, const QString& databaseName)
{
    if (host.startsWith(QLatin1Char('/'))) {
        // The MySQL client library uses a socket only for "localhost"; another host name would
        // mean TCP.
        database.setHostName(QStringLiteral("localhost"));
        database.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + host);
    } else {
        const int colon = host.lastIndexOf(QLatin1Char(':'));
        bool ok = false;
        const int port = colon > 0 ? host.mid(colon + 1).toInt(&ok, 10) : 0;
        database.setHostName(ok ? host.left(colon) : host);
        if (ok)
            database.setPort(port);
    }
    database.setUserName(user);
    database.setPassword(password);
    database.setDatabaseName(databaseName);
}

QString WSqlConnectionSettings::readPasswordFile(const QString& path, QString* error)
{
    struct stat info {};
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &info) != 0) {
        if (error)
            *error = QStringLiteral("The password file %1 cannot be read.").arg(path);
        return QString();
    }
    // Mode 0640 leaves 0040 under the group and other mask and is refused; 0600 leaves 0.
    if (info.st_uid != ::geteuid() || (info.st_mode & (S_IRWXG | S_IRWXO))) {
        if (error)
            *error = QStringLiteral("The password file %1 must belong to this user and be readable by "
                                    "nobody else (chmod 600).")
                         .arg(path);
        return QString();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("The password file %1 cannot be read.").arg(path);
        return QString();
    }
    QByteArray line = file.readLine(4096);
    // Only line ends go, so trailing spaces remain part of the password.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

QString WSqlConnectionSettings::passwordFromEnvironment(const char* name, QString* error)
{
    // A variable that is set but empty still wins over the _FILE one.
    if (qEnvironmentVariableIsSet(name))
        return qEnvironmentVariable(name);
    const QByteArray fileVariable = QByteArray(name) + "_FILE";
    if (qEnvironmentVariableIsSet(fileVariable.constData()))
        return readPasswordFile(qEnvironmentVariable(fileVariable.constData()), error);
    return QString();
}
