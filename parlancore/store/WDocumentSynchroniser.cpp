#include "WDocumentSynchroniser.h"

#include "WAbstractSubdocument.h"
#include "WDocumentCmlStore.h"
#include "WUnstableDocumentGuard.h"
#include "WDocumentReconstructor.h"
#include "WParagraph.h"
#include "PellixGuiApp.h"
#include "WServiceRegistry.h"
#include "WStatusLine.h"

#include <QHash>
#include <QLocale>
#include <QTimer>

namespace {
QHash<QUuid, WDocumentSynchroniser*>& synchroniserTable()
{
    static QHash<QUuid, WDocumentSynchroniser*> table;
    return table;
}
} // namespace

WDocumentSynchroniser::WDocumentSynchroniser(int flowMode, WAbstractSubdocument* master)
    : m_master(master), m_flowMode(flowMode), m_uuid(QUuid::createUuid())
{
    m_reconstructor = new WDocumentReconstructor(this);
    m_store = new WDocumentCmlStore(this);
    m_unstableGuard = new WUnstableDocumentGuard(m_store, this);
    // A symbolisation nobody answered is told on the status line until
    // every paragraph given up has been asked again.
    connect(m_store, &WDocumentCmlStore::symbolisationGivenUp, this, [this] {
        if (WStatusLine* line = WServiceRegistry::get<WStatusLine>())
            line->showStatus(unansweredMessage());
    });
    connect(m_store, &WDocumentCmlStore::symbolisationResumed, this, [this] {
        WStatusLine* line = WServiceRegistry::get<WStatusLine>();
        if (line && m_store && !m_store->anySymbolisationUnanswered())
            line->clearStatus(unansweredMessage());
    });
    // Progress on the status line while many words wait for their
    // symbols, told a few times a second however often requests come and go.
    m_lookupTimer = new QTimer(this);
    m_lookupTimer->setSingleShot(true);
    m_lookupTimer->setInterval(100);
    connect(m_lookupTimer, &QTimer::timeout, this, &WDocumentSynchroniser::showLookupProgress);
    connect(m_store, &WDocumentCmlStore::symbolsAwaitedChanged, this, [this] {
        if (!m_lookupTimer->isActive())
            m_lookupTimer->start();
    });
    synchroniserTable().insert(m_uuid, this);
    if (PellixGuiApp::exists())
        PellixGuiApp::app().registerSynchroniser(m_uuid, this);
}

WDocumentSynchroniser::~WDocumentSynchroniser()
{
    // A closed document's words are no longer waiting.
    WStatusLine* line = WServiceRegistry::get<WStatusLine>();
    if (line && m_store && m_store->anySymbolisationUnanswered())
        line->clearStatus(unansweredMessage());
    if (line && !m_lookupShown.isEmpty())
        line->clearStatus(m_lookupShown);
    synchroniserTable().remove(m_uuid);
    if (PellixGuiApp::exists())
        PellixGuiApp::app().unregisterSynchroniser(m_uuid);
}

QString WDocumentSynchroniser::unansweredMessage()
{
    return tr("The symboliser is not answering: some words are shown without their symbols. "
              "Change the text to ask again.");
}

QString WDocumentSynchroniser::lookingUpMessage(int done, int words)
{
    const QLocale locale;
    return tr("Looking up symbols: %1 of %2 words done").arg(locale.toString(done), locale.toString(words));
}

void WDocumentSynchroniser::showLookupProgress()
{
    // A typed word's lookup is over before anyone could read of it: only
    // a wait for many words is told.
    constexpr int kWordsTold = 200;
    const int waiting = m_store ? m_store->wordsAwaitingSymbols() : 0;
    m_wordsLookedUp = waiting == 0 ? 0 : qMax(m_wordsLookedUp, waiting);
    WStatusLine* line = WServiceRegistry::get<WStatusLine>();
    const QString now =
        m_wordsLookedUp >= kWordsTold ? lookingUpMessage(m_wordsLookedUp - waiting, m_wordsLookedUp) : QString();
    if (!line || now == m_lookupShown)
        return;
    if (now.isEmpty())
        line->clearStatus(m_lookupShown);
    else
        line->showStatus(now);
    m_lookupShown = now;
    // While words wait it is told again, as their answers come.
    if (waiting > 0)
        m_lookupTimer->start();
}

WDocumentCmlStore* WDocumentSynchroniser::cmlStore() const
{
    return m_store;
}

WDocumentReconstructor* WDocumentSynchroniser::reconstructor() const
{
    return m_reconstructor;
}

WDocumentSynchroniser* WDocumentSynchroniser::find(const QUuid& id)
{
    return synchroniserTable().value(id, nullptr);
}

void WDocumentSynchroniser::addSubdocument(WAbstractSubdocument* subdocument)
{
    if (!subdocument)
        return;
    if (subdocument != m_master && !m_views.contains(subdocument))
        m_views.append(subdocument);
    m_views.removeAll(nullptr);
    ++m_refs;
    connect(subdocument, &WAbstractSubdocument::contentsHeightChanged, this, [this](int length) {
        if (!m_views.isEmpty() && sender() == m_views.first())
            emit subdocLengthChanged(length);
    });
    connect(subdocument, &WAbstractSubdocument::docNeedsReconstruct, m_reconstructor.data(),
            &WDocumentReconstructor::requestReconstruct);
    // Its overflow and clean paragraphs are forgotten with it.
    connect(subdocument, &QObject::destroyed, m_reconstructor.data(), &WDocumentReconstructor::subdocumentDestroyed,
            Qt::UniqueConnection);
}

void WDocumentSynchroniser::removeSubdocument(WAbstractSubdocument* subdocument)
{
    m_views.removeAll(subdocument);
    m_views.removeAll(nullptr);
    if (subdocument == m_master)
        m_master = nullptr;
    if (subdocument)
        disconnect(subdocument, nullptr, this, nullptr);
    if (--m_refs <= 0)
        delete this;
}

void WDocumentSynchroniser::promoteSubdocument(WAbstractSubdocument* subdocument)
{
    if (!m_master)
        m_master = subdocument;
}

QList<WAbstractSubdocument*> WDocumentSynchroniser::views() const
{
    QList<WAbstractSubdocument*> out;
    for (const auto& v : m_views)
        if (v)
            out.append(v);
    return out;
}

int WDocumentSynchroniser::indexOfPara(const WParagraph* paragraph, const WAbstractSubdocument** owner) const
{
    QList<WAbstractSubdocument*> holders = views();
    if (m_master)
        holders.append(m_master);
    for (const WAbstractSubdocument* s : holders) {
        const int i = int(s->listParagraphs().indexOf(const_cast<WParagraph*>(paragraph)));
        if (i >= 0) {
            if (owner)
                *owner = s;
            return i;
        }
    }
    return -1;
}

void WDocumentSynchroniser::setDocumentRange(const WDocumentRange& range)
{
    const bool collapsed = range.isEmpty();
    // No highlight before or after: nothing to draw again (every cursor
    // move asks for this, and each view would otherwise be drawn again
    // whole at every key).
    if (collapsed && !m_range.isValid())
        return;
    emit highlightChanged(m_range);
    m_range = collapsed ? WDocumentRange() : range;
    emit highlightChanged(m_range);
}

#include "moc_WDocumentSynchroniser.cpp"
