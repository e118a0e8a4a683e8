#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class WDocumentCmlStore;

// Keeps one document's unsaved work when its store finds it inconsistent.
// The crash report is written where the program's crash reports go (the
// error stream and a new "crash_report" file in the report folder; it is
// never sent anywhere), the user is told that this document can no longer
// be edited and is offered a recovery copy: the document's stored form in a
// new file beside the document, or in the user's documents folder when it
// has no file. Neither file ever replaces an existing one. Other documents
// are not touched.
class WUnstableDocumentGuard : public QObject
{
    Q_OBJECT
public:
    // Asked with the message for the user; true saves the recovery copy.
    using Question = std::function<bool(const QString& message)>;

    explicit WUnstableDocumentGuard(WDocumentCmlStore* store, QObject* parent = nullptr);
    ~WUnstableDocumentGuard() override;

    // The document's own file, when it has one.
    void setDocumentFile(const QString& fileName) { m_documentFile = fileName; }
    QString documentFile() const { return m_documentFile; }
    // Where reports go, and recovery copies of a document without a file;
    // the user's documents folder unless set.
    void setFolder(const QString& folder) { m_folder = folder; }
    QString folder() const;
    // Replaces the question box (without one, and without a widget
    // application, nothing is asked and no copy is saved).
    void setQuestion(Question question) { m_question = std::move(question); }

    // The files written for the last report; empty when none was.
    QString reportFile() const { return m_reportFile; }
    QString recoveryFile() const { return m_recoveryFile; }
    QString lastError() const { return m_lastError; }

    // Writes data to a new file named after base in folder ("base.suffix",
    // or "base-2.suffix" and so on when taken); the name, or empty with
    // error set.
    static QString writeNewFile(const QString& folder, const QString& base, const QString& suffix,
                                const QByteArray& data, QString* error);

signals:
    void handled();

private slots:
    void onDocumentUnstable(const QString& report);

private:
    bool ask(const QString& message) const;

    QPointer<WDocumentCmlStore> m_store;
    QString m_documentFile;
    QString m_folder;
    Question m_question;
    QString m_reportFile;
    QString m_recoveryFile;
    QString m_lastError;
};
