/*
 * Reacts to a store's unstable signal by saving what it can to new files. The slot first copies
 * the report to stderr and to a text file, then asks whether to keep a recovery copy, and on a yes
 * writes the store's XML beside the document. Both files go through one helper that never
 * overwrites. The outcome stays in the member paths and last error, which are filled before the
 * final signal goes out.
 */
#include "WUnstableDocumentGuard.h"

#include "WDocumentCmlStore.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include <cstdio>

WUnstableDocumentGuard::WUnstableDocumentGuard(WDocumentCmlStore* store, QObject* parent)
    : QObject(parent), m_store(store)
{
    if (store)
        connect(store, &WDocumentCmlStore::documentUnstable, this, &WUnstableDocumentGuard::onDocumentUnstable);
}

WUnstableDocumentGuard::~WUnstableDocumentGuard() = default;

QString WUnstableDocumentGuard::folder() const
{
    // A folder set in the member wins over the user's documents location.
    if (!m_folder.isEmpty())
        return m_folder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString WUnstableDocumentGuard::writeNewFile(const QString& folder, const QString& base, const QString& suffix,
                                             const QByteArray& data, QString* error)
{
    QDir dir(folder);
    // mkpath on "." creates the folder itself with any missing parents, and succeeds if it already
    // exists.
    if (folder.isEmpty() || !dir.mkpath(QStringLiteral("."))) {
        if (error)
            *error = tr("Cannot use the folder \"%1\".").arg(QDir::toNativeSeparators(folder));
        return QString();
    }
    for (int n = 1; n < 1000; ++n) {
        // Base crash_report with suffix txt gives crash_report.txt first, then crash_report-2.txt,
        // up to crash_report-999.txt.
        const QString name = dir.filePath(n == 1 ? QStringLiteral("%1.%2").arg(base, suffix)
                                                 : QStringLiteral("%1-%2.%3").arg(base).arg(n).arg(suffix));
        QFile file(name);
        // NewOnly: an existing file, however it came there, is never replaced.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // A taken name only moves on to the next number; any other failure to open ends the
            // search, since another number would hardly help.
            if (file.exists())
                continue;
            if (error)
                *error = tr("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(name), file.errorString());
            return QString();
        }
        // Flushing here brings out errors that buffering would hide, such as a full disk, while
        // the partial file can still be removed.
        if (file.write(data) != data.size() || !file.flush()) {
            // Read the reason before close() and remove(), which can reset it.
            const QString reason = file.errorString();
            file.close();
            file.remove();
            if (error)
                *error = tr("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(name), reason);
            return QString();
        }
        file.close();
        return name;
    }
    if (error)
        *error = tr("Too many files named \"%1\" in \"%2\".").arg(base, QDir::toNativeSeparators(folder));
    return QString();
}

bool WUnstableDocumentGuard::ask(const QString& message) const
{
    if (m_question)
        return m_question(message);
    // A message box needs a QApplication; without one the answer is No, so only the report is
    // written.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    return QMessageBox::question(nullptr, tr("Document Problem"), message, QMessageBox::Save | QMessageBox::Discard,
                                 QMessageBox::Save)
           == QMessageBox::Save;
}

void WUnstableDocumentGuard::onDocumentUnstable(const QString& report)
{
    // Clear the last event's results, so that a declined copy leaves no old path behind.
    m_reportFile.clear();
    m_recoveryFile.clear();
    m_lastError.clear();

    // The report goes out first, whatever the user answers.
    const QByteArray text = report.toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    QString reportError;
    m_reportFile = writeNewFile(folder(), QStringLiteral("crash_report"), QStringLiteral("txt"), text, &reportError);

    QString message = tr("This document has met a problem and can no longer be edited. Your other documents "
                         "are not affected.");
    if (!m_reportFile.isEmpty())
        message += QLatin1Char('\n') + tr("A report was written to \"%1\".").arg(QDir::toNativeSeparators(m_reportFile));
    else
        message += QLatin1Char('\n') + reportError;
    message += QLatin1Char('\n') + tr("Save a recovery copy of the document in a new file?");

    if (ask(message) && m_store) {
        QDomDocument document;
        if (!m_store->toXml(document)) {
            m_lastError = tr("The document could not be put into its stored form.");
        } else {
            QString targetFolder = folder();
            QString base = QStringLiteral("recovered_document");
            if (!m_documentFile.isEmpty()) {
                const QFileInfo info(m_documentFile);
                targetFolder = info.absolutePath();
                // A document notes.v2.xml gives notes.v2_recovered.xml in its own folder.
                base = info.completeBaseName() + QStringLiteral("_recovered");
            }
            m_recoveryFile = writeNewFile(targetFolder, base, QStringLiteral("xml"), document.toByteArray(),
                                          &m_lastError);
        }
    }
    // A recovery error takes precedence; the report's error is kept only when there is none.
    if (m_lastError.isEmpty() && m_reportFile.isEmpty())
        m_lastError = reportError;
    // Sent after a refusal or a failure too.
    emit handled();
}

// The meta-object code of this class, compiled with it.
#include "moc_WUnstableDocumentGuard.cpp"
