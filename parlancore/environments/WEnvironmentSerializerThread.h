#pragma once
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QUuid>

class WEnvironment;

// Writes a whole environment file on a worker thread, for auto-save. It
// works on a copy of the environment made for it, which it owns from then
// on (and deletes with itself) and which the GUI thread no longer touches;
// what must be read on the GUI thread (the wordlist entries the text uses)
// is taken when the thread is made. A WFastEnvironmentCopy carries its
// text, so the file holds the text as it was when the copy was made. The
// creator learns the end from finished().
class WEnvironmentSerializerThread : public QThread
{
    Q_OBJECT
public:
    WEnvironmentSerializerThread(const QString& fileName, WEnvironment* environment, bool documentOnly,
                                 QObject* parent = nullptr);
    ~WEnvironmentSerializerThread() override;

    QString fileName() const { return m_fileName; }
    // The title the archive is saved under (the program's module name
    // unless set); set it before the thread starts.
    void setModuleName(const QString& module) { m_title = module; }
    // After finished(): whether the file was written, and why not.
    bool saved() const { return m_saved; }
    QString errorString() const { return m_error; }

protected:
    void run() override;

private:
    QPointer<WEnvironment> m_environment;
    QString m_fileName;
    bool m_documentOnly;
    QList<QPair<QUuid, QUuid>> m_usedEntries;
    QUuid m_evanescent;
    QString m_title;
    bool m_saved = false;
    QString m_error;
};
