#include "WParagraphSnapshot.h"

#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlElementFormattingInfo.h"
#include "WDocumentCmlStore.h"
#include "WRuntimeFunctions.h"
#include "WSubdocument.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>

struct WParagraphSnapshot::Data
{
    int first = -1;
    WCml cml;
    QList<WCmlElementFormattingInfo> records;
    QStringList layouts;
};

WParagraphSnapshot::WParagraphSnapshot() = default;
WParagraphSnapshot::WParagraphSnapshot(const WParagraphSnapshot& other) = default;
WParagraphSnapshot& WParagraphSnapshot::operator=(const WParagraphSnapshot& other) = default;
WParagraphSnapshot::~WParagraphSnapshot() = default;

int WParagraphSnapshot::paragraphCount(const WSubdocument& subdocument)
{
    const WDocumentCmlStore* store = subdocument.cmlStore();
    return store && store->hasDocument() ? int(store->cml().body().elements().size()) : 0;
}

bool WParagraphSnapshot::take(const WSubdocument& subdocument, int first, int count)
{
    // The last holder of a kept paragraph lets it go when an undone step is
    // dropped (a key typed after an undo drops every step above it), in the
    // middle of that key; a long paragraph's copy takes as long to delete
    // as to make, so it goes after the key has been answered.
    std::shared_ptr<Data> data(new Data, [](const Data* kept) {
        releaseAtNextTurn(std::shared_ptr<const Data>(kept));
    });
    data->first = first;
    if (!subdocument.saveParagraphs(first, count, data->cml, data->records, data->layouts)) {
        m_data.reset();
        return false;
    }
    m_data = std::move(data);
    return true;
}

bool WParagraphSnapshot::takeAround(const WSubdocument& subdocument, int first, int count,
                                    const std::function<void()>& change)
{
    std::shared_ptr<Data> data(new Data, [](const Data* kept) {
        releaseAtNextTurn(std::shared_ptr<const Data>(kept));
    });
    data->first = first;
    bool ran = false;
    const bool kept = subdocument.saveParagraphsAround(first, count, data->cml, data->records, data->layouts, [&] {
        ran = true;
        change();
    });
    if (!kept) {
        m_data.reset();
        return ran;
    }
    // Paragraphs handed over hold the hashes their comparisons worked out,
    // which a copy kept aside does without: let go of at the next turn,
    // not while the key waits.
    const auto dropHashes = [](const Data& held) {
        for (const WCmlBodyElement* paragraph : held.cml.body().elements())
            paragraph->dropHashes();
    };
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QTimer::singleShot(0, app, [held = std::weak_ptr<const Data>(data), dropHashes] {
            if (const std::shared_ptr<const Data> still = held.lock())
                dropHashes(*still);
        });
    } else {
        dropHashes(*data);
    }
    m_data = std::move(data);
    return true;
}

bool WParagraphSnapshot::takeAfter(const WSubdocument& subdocument, const WParagraphSnapshot& before,
                                   int paragraphsBefore)
{
    if (!before.isValid()) {
        m_data.reset();
        return false;
    }
    return take(subdocument, before.first(), before.count() + paragraphCount(subdocument) - paragraphsBefore);
}

bool WParagraphSnapshot::restore(WSubdocument& subdocument, int count, bool symbolise) const
{
    return m_data && subdocument.restoreParagraphs(m_data->first, count, m_data->cml, m_data->records,
                                                           m_data->layouts, symbolise);
}

int WParagraphSnapshot::first() const
{
    return m_data ? m_data->first : -1;
}

int WParagraphSnapshot::count() const
{
    return m_data ? int(m_data->cml.body().elements().size()) : 0;
}
