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
    synchroniserTable().remove(m_uuid);
    if (PellixGuiApp::exists())
        PellixGuiApp::app().unregisterSynchroniser(m_uuid);
}

QString WDocumentSynchroniser::unansweredMessage()
{
    return tr("The symboliser is not answering: some words are shown without their symbols. "
              "Change the text to ask again.");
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
