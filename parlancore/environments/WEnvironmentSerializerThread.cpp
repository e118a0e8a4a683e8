/*
 * Saves an environment to a file in two phases. The constructor gathers wordlist entries, an id
 * and the title on the creating thread; run() then feeds the environment's parts to a serializer
 * and writes the file. The outcome stays in m_saved and m_error for reading after the thread ends.
 */
#include "WEnvironmentSerializerThread.h"

#include "WEnvironment.h"
#include "WEnvironmentFiles.h"
#include "WEnvironmentXmlSerializer.h"
#include "WFastEnvironmentCopy.h"
#include "WLocalWordlistStore.h"
#include "parlancore.h"

#include <QCoreApplication>

WEnvironmentSerializerThread::WEnvironmentSerializerThread(const QString& fileName, WEnvironment* environment,
                                                           bool documentOnly, QObject* parent)
    : QThread(parent)
    , m_environment(environment)
    , m_fileName(fileName)
    , m_documentOnly(documentOnly)
{
    if (environment) {
        // Entries the copy brings along are appended only if absent: A, B joined with B, C gives
        // A, B, C.
        m_usedEntries = environment->getUsedWordlistEntries();
        if (const auto* copy = qobject_cast<const WFastEnvironmentCopy*>(environment))
            for (const auto& pair : copy->textWordlistEntries())
                if (!m_usedEntries.contains(pair))
                    m_usedEntries.append(pair);
        // Made here if need be: the store is a child of the environment,
        // which lives on this (the GUI) thread.
        m_evanescent = environment->wordlistStore().evanescentWordlistId();
    }
    m_title = parlancore::pcl ? parlancore::pcl->moduleName() : QCoreApplication::applicationName();
}

WEnvironmentSerializerThread::~WEnvironmentSerializerThread()
{
    // run() uses the environment, so it must have ended before the delete; a QThread must not be
    // destroyed while running either.
    wait();
    delete m_environment.data();
}

void WEnvironmentSerializerThread::run()
{
    // Reset first, so that the early return below counts as not saved.
    m_saved = false;
    m_error.clear();
    WEnvironmentXmlSerializer s;
    s.beginSave(m_title, QString());
    WEnvironment* environment = m_environment.data();
    if (!environment) {
        m_error = QStringLiteral("The environment to save has gone");
        return;
    }
    environment->saveDocument(s);
    WEnvironmentFiles::saveTextBody(*environment, s);
    environment->saveWordlistData(s, m_usedEntries, true);
    if (!m_documentOnly)
        environment->saveStages(s);
    // Comes after all parts are in the serializer and before the file is written from it.
    s.restoreCustomWordlistUuids(m_evanescent);
    m_saved = s.saveFile(m_fileName);
    if (!m_saved)
        m_error = s.errorString();
}

// The meta-object code of this class, compiled with it.
#include "moc_WEnvironmentSerializerThread.cpp"
