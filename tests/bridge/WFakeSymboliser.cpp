/*
 * Stands in for a symboliser so that tests can watch requests run and choose when they end. Each
 * operation builds a key from its input, passes through enter(), writes a result made from that
 * key if it succeeded, and calls leave() before it returns. Calls arrive on client threads while
 * the test thread steers and inspects them, so one mutex guards all the shared state and one wait
 * condition wakes the blocked calls.
 */
#include "WFakeSymboliser.h"

#include "WCmlCC.h"
#include "WCmlHead.h"
#include "WCmlSymbol.h"

#include <QMutexLocker>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {
int currentNice()
{
#ifdef Q_OS_LINUX
    // Linux keeps a nice value per thread, so the kernel's thread id is passed here, not the
    // process id.
    return getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)));
#else
    return 0;
#endif
}
} // namespace

WFakeSymboliser::WFakeSymboliser() = default;

void WFakeSymboliser::hold(bool on)
{
    QMutexLocker locker(&m_mutex);
    m_held = on;
    m_changed.wakeAll();
}

void WFakeSymboliser::release(const QString& key)
{
    QMutexLocker locker(&m_mutex);
    // Keys are never taken out of this set: a released key lets every later call with that key
    // through too, even after a new hold(true).
    m_released.insert(key);
    m_changed.wakeAll();
}

void WFakeSymboliser::releaseAll()
{
    hold(false);
}

void WFakeSymboliser::setFailing(bool failing)
{
    QMutexLocker locker(&m_mutex);
    // Wakes nobody, but a blocked call reads the flag only once it goes on, so a change made while
    // it is held still decides its outcome.
    m_failing = failing;
}

QStringList WFakeSymboliser::calls() const
{
    QMutexLocker locker(&m_mutex);
    return m_calls;
}

int WFakeSymboliser::running() const
{
    QMutexLocker locker(&m_mutex);
    return m_running;
}

int WFakeSymboliser::maxRunning() const
{
    QMutexLocker locker(&m_mutex);
    return m_maxRunning;
}

int WFakeSymboliser::finishedCalls() const
{
    QMutexLocker locker(&m_mutex);
    return m_finished;
}

QThread* WFakeSymboliser::threadOf(const QString& key) const
{
    QMutexLocker locker(&m_mutex);
    for (int i = 0; i < m_calls.size(); ++i) {
        // Section 1 runs from the first colon to the end, so a key may hold colons itself:
        // "textToCML:a:b" gives "a:b". The earliest call wins when a key repeats, even across
        // operations.
        if (m_calls.at(i).section(QLatin1Char(':'), 1) == key)
            return m_threads.at(i);
    }
    return nullptr;
}

int WFakeSymboliser::niceOf(const QString& key) const
{
    QMutexLocker locker(&m_mutex);
    for (int i = 0; i < m_calls.size(); ++i) {
        if (m_calls.at(i).section(QLatin1Char(':'), 1) == key)
            return m_nice.at(i);
    }
    return 0;
}

bool WFakeSymboliser::enter(const QString& operation, const QString& key, QString& error)
{
    // Must run on the calling thread, as the value belongs to that thread.
    const int nice = currentNice();
    QMutexLocker locker(&m_mutex);
    // The three lists grow together under one lock, so an index into m_calls also fits m_threads
    // and m_nice.
    m_calls.append(operation + QLatin1Char(':') + key);
    m_threads.append(QThread::currentThread());
    m_nice.append(nice);
    // Counted before the wait, so held calls count as running: two blocked calls give running() 2
    // and raise maxRunning() to at least 2.
    ++m_running;
    m_maxRunning = qMax(m_maxRunning, m_running);
    // Waiting gives up the mutex, so the test can still query and release. The loop is needed
    // because wakeAll() wakes every blocked call, whichever key was released.
    while (m_held && !m_released.contains(key))
        m_changed.wait(&m_mutex);
    if (m_failing) {
        error = QStringLiteral("Fake failure.");
        return false;
    }
    return true;
}

void WFakeSymboliser::leave()
{
    // Needed after a failed enter() as well, since that call was counted too. Results are written
    // before this, so a call included in finishedCalls() has its output in place.
    QMutexLocker locker(&m_mutex);
    --m_running;
    ++m_finished;
}

bool WFakeSymboliser::textToCML(const WSymboliserCredentials&, const WSymboliserParseOptions&,
                                const WSymboliserWordlistOptions&, const QString& text, WCml& result, QString& error)
{
    const bool ok = enter(QStringLiteral("textToCML"), text, error);
    if (ok)
        result.head().setTitle(text);
    leave();
    return ok;
}

bool WFakeSymboliser::conceptToSymbol(const WSymboliserCredentials&, const WSymboliserRenderOptions&,
                                      ImagePathFormat, const WSymboliserWordlistOptions&,
                                      const WCmlChildObjectList<WCmlCC>& conceptCodes,
                                      QList<WCmlChildObjectList<WCmlSymbol>>& result, QString& error)
{
    QStringList codes;
    for (const WCmlCC* cc : conceptCodes)
        codes.append(cc->conceptCode());
    // The whole request has one key: codes "12" and "7" give "12,7", and that joined text is what
    // release() needs.
    const bool ok = enter(QStringLiteral("conceptToSymbol"), codes.join(QLatin1Char(',')), error);
    if (ok) {
        for (const QString& code : codes) {
            WCmlSymbol symbol;
            symbol.setMain(code);
            WCmlChildObjectList<WCmlSymbol> list;
            list.append(symbol);
            // Appends one single-symbol list per code, in order, after whatever the caller's list
            // already holds.
            result.append(list);
        }
    }
    leave();
    return ok;
}

bool WFakeSymboliser::htmlToSimpleXHTML(const WSymboliserCredentials&, const QString& html, const QUrl& baseUrl,
                                        QString& xhtml, QString& error)
{
    // The base is always part of the key: "<p>" with an empty base URL gives "<p>|base=".
    const QString key = html + QStringLiteral("|base=") + baseUrl.toString();
    const bool ok = enter(QStringLiteral("htmlToSimpleXHTML(text)"), key, error);
    if (ok)
        xhtml = key;
    leave();
    return ok;
}

bool WFakeSymboliser::htmlToSimpleXHTML(const WSymboliserCredentials&, const QUrl& url, QString& xhtml,
                                        QString& error)
{
    const QString key = url.toString();
    const bool ok = enter(QStringLiteral("htmlToSimpleXHTML(url)"), key, error);
    if (ok)
        xhtml = key;
    leave();
    return ok;
}

bool WFakeSymboliser::htmlToCML(const WSymboliserCredentials&, const WSymboliserParseOptions&,
                                const WSymboliserWordlistOptions&, const QString& html, const QUrl& baseUrl,
                                WCml& result, QString& error)
{
    const QString key = html + QStringLiteral("|base=") + baseUrl.toString();
    const bool ok = enter(QStringLiteral("htmlToCML(text)"), key, error);
    if (ok)
        result.head().setTitle(key);
    leave();
    return ok;
}

bool WFakeSymboliser::htmlToCML(const WSymboliserCredentials&, const WSymboliserParseOptions&,
                                const WSymboliserWordlistOptions&, const QUrl& url, WCml& result, QString& error)
{
    const QString key = url.toString();
    const bool ok = enter(QStringLiteral("htmlToCML(url)"), key, error);
    if (ok)
        result.head().setTitle(key);
    leave();
    return ok;
}

bool WFakeSymboliser::cmlToXHTML(const WSymboliserCredentials&, const WSymboliserRenderOptions&,
                                 const WSymboliserWordlistOptions&, const WCml& cml, XHTMLOutputFormat format,
                                 QString& xhtml, QString& error)
{
    // The key is the title, where textToCML() puts its text, so a request can be followed from one
    // call to the next.
    const QString key = cml.head().title();
    const bool ok = enter(QStringLiteral("cmlToXHTML"), key, error);
    if (ok)
        xhtml = QStringLiteral("<p>%1</p>%2").arg(key).arg(int(format));
    leave();
    return ok;
}

bool WFakeSymboliser::testXelda(const WSymboliserCredentials&, const WSymboliserParseOptions&, const QString& text,
                                QString& result, QString& error)
{
    const bool ok = enter(QStringLiteral("testXelda"), text, error);
    if (ok)
        result = text;
    leave();
    return ok;
}

// The meta-object code of this class, compiled with it.
#include "moc_WFakeSymboliser.cpp"
