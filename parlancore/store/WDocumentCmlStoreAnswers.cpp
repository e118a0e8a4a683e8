// WDocumentCmlStore: its paragraphs' clients and the bound on their answers.
#include "WDocumentCmlStore.h"

#include "WAbstractSymbolisationClient.h"
#include "WLogger.h"
#include "WTracer.h"

#include <QElapsedTimer>
#include <QTimerEvent>

#include <algorithm>
#include <atomic>
#include <limits>

namespace {

// Far longer than any answer takes, a first one that loads a language's
// database on a busy machine included.
std::atomic<int>& answerBoundMs()
{
    static std::atomic<int> bound{30000};
    return bound;
}

// Asked in turn for one text: the paragraph's client, then a new one.
constexpr int clientsAsked = 2;

} // namespace

void WDocumentCmlStore::setAnswerBound(int milliseconds)
{
    answerBoundMs() = qMax(1, milliseconds);
}

int WDocumentCmlStore::answerBound()
{
    return answerBoundMs();
}

qint64 WDocumentCmlStore::answerClock()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

WAbstractSymbolisationClient* WDocumentCmlStore::newClient()
{
    auto* client = WAbstractSymbolisationClient::create();
    if (client) {
        connect(client, &WAbstractSymbolisationClient::symbolisationComplete, this,
                &WDocumentCmlStore::symbolisationComplete);
        connect(client, &WAbstractSymbolisationClient::symbolLookupComplete, this,
                &WDocumentCmlStore::symbolLookupComplete);
    }
    return client;
}

bool WDocumentCmlStore::symbolisationUnanswered(int paragraph) const
{
    const WAbstractSymbolisationClient* c = client(paragraph);
    return c && m_textRequests.value(c).unanswered;
}

bool WDocumentCmlStore::anySymbolisationUnanswered() const
{
    for (const TextRequest& request : m_textRequests)
        if (request.unanswered)
            return true;
    return false;
}

void WDocumentCmlStore::armAnswerTimer()
{
    qint64 next = std::numeric_limits<qint64>::max();
    for (const TextRequest& request : std::as_const(m_textRequests))
        if (request.out)
            next = qMin(next, request.due);
    if (m_answerTimer) {
        killTimer(m_answerTimer);
        m_answerTimer = 0;
    }
    if (next != std::numeric_limits<qint64>::max())
        m_answerTimer = startTimer(int(std::clamp<qint64>(next - answerClock(), 0, answerBound())));
}

void WDocumentCmlStore::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_answerTimer) {
        WCmlParser::timerEvent(event);
        return;
    }
    killTimer(m_answerTimer);
    m_answerTimer = 0;
    checkAnswers();
    armAnswerTimer();
}

void WDocumentCmlStore::checkAnswers()
{
    const qint64 now = answerClock();
    for (int p = 0; p < m_clients.size(); ++p) {
        WAbstractSymbolisationClient* stuck = m_clients.at(p).data();
        const auto found = m_textRequests.constFind(stuck);
        if (!stuck || found == m_textRequests.constEnd() || !found->out || found->due > now)
            continue;
        const TextRequest overdue = *found;
        // The client that did not answer goes (an answer it still gives
        // reaches nobody); the paragraph keeps its place with a new one.
        m_textRequests.remove(stuck);
        m_lookupsOut.remove(stuck);
        WAbstractSymbolisationClient* fresh = newClient();
        m_clients[p] = fresh;
        stuck->disconnect(this);
        delete stuck;
        if (!fresh)
            continue;
        // The newest text asked for goes: edits made meanwhile are not
        // kept waiting.
        const QString text = overdue.waiting ? overdue.waitingText : overdue.text;
        const int attempts = overdue.attempts + 1;
        if (attempts < clientsAsked && !m_unstable) {
            W_TRACER(WLogger::GUI)(WLogger::Warning,
                                   "No symbolisation answer for paragraph %d in %d ms: asked again", p,
                                   answerBound());
            // Changed sentences are worked out again for the new client.
            if (overdue.waiting ? overdue.waitingChanges : overdue.window.count > 0)
                sendChanges(fresh, p, paragraphText(p));
            else
                sendText(fresh, p, text);
            m_textRequests[fresh].attempts = attempts;
            continue;
        }
        W_TRACER(WLogger::GUI)(WLogger::Error,
                               "No symbolisation answer for paragraph %d from %d clients: its text stays "
                               "without new symbols until it changes",
                               p, attempts);
        TextRequest& given = m_textRequests[fresh];
        given.unanswered = true;
        emit symbolisationGivenUp(p);
    }
}
