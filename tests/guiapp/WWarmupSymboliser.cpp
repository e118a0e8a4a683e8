/*
 * Stands in for the symboliser that the warm-up calls. Each textToCML call is recorded first, then
 * waits while the hold is on, and then succeeds or fails as last told, with the result left
 * untouched either way. One mutex guards the flags and the list, so a test can read a request
 * while its caller, on another thread, is still held.
 */
#include "WWarmupSymboliser.h"

#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserWordlistOptions.h"

#include <QMutexLocker>

void WWarmupSymboliser::hold(bool on)
{
    QMutexLocker locker(&m_mutex);
    m_held = on;
    m_released.wakeAll();
}

void WWarmupSymboliser::setFailing(bool failing)
{
    QMutexLocker locker(&m_mutex);
    m_failing = failing;
}

QList<WWarmupSymboliser::Request> WWarmupSymboliser::requests() const
{
    QMutexLocker locker(&m_mutex);
    return m_requests;
}

bool WWarmupSymboliser::textToCML(const WSymboliserCredentials& credentials,
                                  const WSymboliserParseOptions& parseOptions,
                                  const WSymboliserWordlistOptions& wordlistOptions, const QString& text,
                                  WCml& result, QString& error)
{
    Q_UNUSED(result);
    QMutexLocker locker(&m_mutex);
    Request request;
    request.text = text;
    request.internal = credentials.internalConnetion();
    request.collapseWhitespace = parseOptions.collapseWhitespace();
    request.blankAlternatives = parseOptions.generateBlankAlternatives();
    request.recursiveAltlists = parseOptions.allowRecursiveAltlists();
    request.language = int(parseOptions.language());
    request.wordlists = int(wordlistOptions.wordlists().size() + wordlistOptions.customEntries().size());
    m_requests.append(request);
    // wait() gives up the mutex while it sleeps, so hold(), setFailing() and requests() still get
    // in. The loop checks again because hold(true) wakes it too.
    while (m_held)
        m_released.wait(&m_mutex);
    if (m_failing) {
        error = QStringLiteral("Warm-up refused.");
        return false;
    }
    return true;
}

// The meta-object code of this class, compiled with it.
#include "moc_WWarmupSymboliser.cpp"
