#pragma once
#include <QString>

class QFile;

// The start-up log of the page-layout program: off unless the command line
// holds "-log" (in any case, anywhere). Once on, the first written line
// creates the file (emptying an old one); each line is the local time, the
// text and CR LF, in UTF-16 little-endian without a byte order mark.
class CRunLog
{
public:
    static CRunLog& Get();

    // Turns logging on when the joined command line holds "-log".
    void CheckSwitch(const QString& commandLine);
    void SetLogging(bool on) { m_bLogging = on; }
    bool IsLogging() const { return m_bLogging; }
    // The file the first line opens: the user's documents folder +
    // "folionne2_log.txt" unless set.
    void SetDefaultPath(const QString& path) { m_strDefaultPath = path; }
    QString DefaultPath() const;

    void Write(const QString& text);
    bool Open(const QString& path);
    void Close();

private:
    CRunLog() = default;
    QFile* m_pFile = nullptr;
    bool m_bNotYetOpened = true;
    bool m_bLogging = false;
    QString m_strDefaultPath;
};
