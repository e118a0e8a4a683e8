/*
 * Writes time-stamped lines to a log file through one shared object. CheckSwitch turns logging on,
 * and the first Write after that opens the file through Open. Close drops the file and sets the
 * state back, so logging must be turned on again before another Write can open one.
 */
#include "CRunLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <ctime>

CRunLog& CRunLog::Get()
{
    static CRunLog log;
    return log;
}

// Only ever turns logging on; a command line without the switch leaves the setting alone.
void CRunLog::CheckSwitch(const QString& commandLine)
{
    if (!commandLine.isEmpty() && commandLine.toLower().contains(QLatin1String("-log")))
        m_bLogging = true;
}

QString CRunLog::DefaultPath() const
{
    if (!m_strDefaultPath.isEmpty())
        return m_strDefaultPath;
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    return documents + QStringLiteral("/folionne2_log.txt");
}

void CRunLog::Write(const QString& text)
{
    if (!m_pFile && m_bLogging && m_bNotYetOpened) {
        Open(QString());
        // Cleared whether or not the file could be opened, so a failed opening is not tried again
        // at each line; Close allows a new attempt.
        m_bNotYetOpened = false;
    }
    // From here on only the open file counts: one opened directly with Open is written to even
    // with logging off.
    if (!m_pFile || text.isEmpty())
        return;
    char stamp[128];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%A, %d/%m/%Y, %H:%M:%S: ", &local);
    const QString line = QString::fromLocal8Bit(stamp) + text + QStringLiteral("\r\n");
    QByteArray bytes;
    bytes.reserve(line.size() * 2);
    for (const QChar c : line) {
        // Low byte first: "A" (U+0041) is written as 41 00.
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    m_pFile->write(bytes);
    // Each line leaves Qt's buffer at once and does not wait for Close.
    m_pFile->flush();
}

bool CRunLog::Open(const QString& path)
{
    if (m_pFile)
        return true;
    const QString target = path.isEmpty() ? DefaultPath() : path;
    // Opening a QFile does not create missing folders.
    QDir().mkpath(QFileInfo(target).absolutePath());
    auto* file = new QFile(target);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        delete file;
        return false;
    }
    m_pFile = file;
    return true;
}

void CRunLog::Close()
{
    if (m_pFile) {
        m_pFile->flush();
        m_pFile->close();
        delete m_pFile;
        m_pFile = nullptr;
    }
    m_bNotYetOpened = true;
    m_bLogging = false;
}
