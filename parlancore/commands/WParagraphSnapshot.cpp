/*
 * Keeps paragraphs, or only the middle sentences of one, and puts them back in place of what
 * stands there later. An edit takes a snapshot and counts the paragraphs before it changes
 * anything, then calls takeAfter with both. Each taking method fills a new Data and stores it in
 * m_data on success; when nothing could be kept the snapshot becomes invalid. restore chooses
 * between sentences and paragraphs by sentencesBefore.
 */
#include "WParagraphSnapshot.h"

#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCP.h"
#include "WCmlElementFormattingInfo.h"
#include "WDocumentCmlStore.h"
#include "WRuntimeFunctions.h"
#include "WSubdocument.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>

struct WParagraphSnapshot::Data
{
    // The body index the paragraphs were taken from, and the one restore puts them back at.
    int first = -1;
    // Sentences kept alone (from 0): how many of the paragraph's come
    // before and after them; -1 for whole paragraphs.
    int sentencesBefore = -1;
    int sentencesAfter = 0;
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
    // A region without store or document counts as 0, the same as an empty document.
    return store && store->hasDocument() ? int(store->cml().body().elements().size()) : 0;
}

namespace {
// The last holder of a kept paragraph lets it go when an undone step is
// dropped (a key typed after an undo drops every step above it), in the
// middle of that key; a long paragraph's copy takes as long to delete as
// to make, so it goes after the key has been answered.
template<typename Data>
std::shared_ptr<Data> keptData(int first)
{
    // The deleter does not delete: it gives the pointer to a new shared_ptr, and the copy goes
    // when releaseAtNextTurn lets go of that one. Data is private to the class, so the members
    // pass the type in as a template argument.
    std::shared_ptr<Data> data(new Data, [](const Data* kept) {
        releaseAtNextTurn(std::shared_ptr<const Data>(kept));
    });
    data->first = first;
    return data;
}

int sentencesOf(const WSubdocument& subdocument, int paragraph)
{
    const WDocumentCmlStore* store = subdocument.cmlStore();
    const WCmlBodyElementList* body = store && store->hasDocument() ? &store->cml().body().elements() : nullptr;
    // The result -1 covers a missing document, an index outside the body and, below, an element
    // that is no WCmlCP.
    if (!body || paragraph < 0 || paragraph >= body->size())
        return -1;
    const auto* cp = dynamic_cast<const WCmlCP*>(body->at(paragraph));
    return cp ? int(cp->sentences().size()) : -1;
}
} // namespace

bool WParagraphSnapshot::take(const WSubdocument& subdocument, int first, int count)
{
    std::shared_ptr<Data> data = keptData<Data>(first);
    if (!subdocument.saveParagraphs(first, count, data->cml, data->records, data->layouts)) {
        // A failed take also drops what was kept earlier, so isValid speaks of the latest attempt.
        m_data.reset();
        return false;
    }
    m_data = std::move(data);
    return true;
}

bool WParagraphSnapshot::takeSentencesAt(const WSubdocument& subdocument, int paragraph, int picword)
{
    const QList<int> path = subdocument.wordPath(paragraph, picword);
    const int total = sentencesOf(subdocument, paragraph);
    // A total of -1 ends here too, since any sentence index is greater, and take then decides
    // whether there is a paragraph to keep.
    if (path.size() < 3 || path.at(0) != paragraph || path.at(1) < 0 || path.at(1) >= total)
        return take(subdocument, paragraph, 1);
    // With 10 sentences and the word in sentence 4, from is 3 and to is 6: sentences 3 to 5 are
    // kept, with 3 before and 4 after. For sentence 0 the limits give 0 and 2, so 8 stay after.
    const int from = qMax(0, path.at(1) - 1);
    const int to = qMin(total, path.at(1) + 2);
    return takeSentences(subdocument, paragraph, from, total - to);
}

bool WParagraphSnapshot::takeSentences(const WSubdocument& subdocument, int paragraph, int before, int after)
{
    const int total = sentencesOf(subdocument, paragraph);
    // A total equal to before plus after passes, with a count of 0: an edit may have left nothing
    // between the outer sentences.
    if ((before == 0 && after == 0) || total < before + after)
        return take(subdocument, paragraph, 1);
    std::shared_ptr<Data> data = keptData<Data>(paragraph);
    int left = 0;
    if (!subdocument.saveSentences(paragraph, before, total - before - after, data->cml, data->records,
                                   data->layouts, &left)) {
        m_data.reset();
        return false;
    }
    data->sentencesBefore = before;
    // Stores the number saveSentences reported, not the one asked for.
    data->sentencesAfter = left;
    m_data = std::move(data);
    return true;
}

bool WParagraphSnapshot::takeAround(const WSubdocument& subdocument, int first, int count,
                                    const std::function<void()>& change)
{
    std::shared_ptr<Data> data = keptData<Data>(first);
    // Set inside the callback, so that the caller learns whether the edit was made even when
    // nothing could be kept. On false the change is still to be done.
    bool ran = false;
    int before = -1;
    int after = 0;
    const bool kept = subdocument.saveParagraphsAround(
        first, count, data->cml, data->records, data->layouts,
        [&] {
            ran = true;
            change();
        },
        &before, &after);
    if (!kept) {
        m_data.reset();
        return ran;
    }
    // Only the sentences the change did not keep as they were.
    data->sentencesBefore = before;
    // A before of -1 stands for whole paragraphs, where a number of sentences after has no use.
    data->sentencesAfter = before >= 0 ? after : 0;
    // Paragraphs handed over hold the hashes their comparisons worked out,
    // which a copy kept aside does without: let go of at the next turn,
    // not while the key waits.
    const auto dropHashes = [](const Data& held) {
        for (const WCmlBodyElement* paragraph : held.cml.body().elements())
            paragraph->dropHashes();
    };
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // The weak pointer keeps the timer from prolonging the life of a snapshot that is dropped
        // before the next turn.
        QTimer::singleShot(0, app, [held = std::weak_ptr<const Data>(data), dropHashes] {
            if (const std::shared_ptr<const Data> still = held.lock())
                dropHashes(*still);
        });
    } else {
        // Without an application object there is no event loop to wait for, so the hashes go at
        // once.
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
    // If 2 paragraphs were kept and the region grew from 10 to 11, 3 now stand in their place; if
    // it shrank to 9, 1 does.
    const int count = before.count() + paragraphCount(subdocument) - paragraphsBefore;
    // Sentences can be kept alone only while the edit left a single paragraph; otherwise whole
    // paragraphs are taken.
    if (before.m_data->sentencesBefore >= 0 && count == 1)
        return takeSentences(subdocument, before.first(), before.m_data->sentencesBefore,
                             before.m_data->sentencesAfter);
    return take(subdocument, before.first(), count);
}

bool WParagraphSnapshot::restore(WSubdocument& subdocument, int count, bool symbolise) const
{
    // The outer sentences stay in the document, so their numbers go along to show where the kept
    // ones belong.
    if (m_data && m_data->sentencesBefore >= 0)
        return subdocument.restoreSentences(m_data->first, count, m_data->sentencesBefore, m_data->sentencesAfter,
                                            m_data->cml, m_data->records, m_data->layouts, symbolise);
    return m_data && subdocument.restoreParagraphs(m_data->first, count, m_data->cml, m_data->records,
                                                           m_data->layouts, symbolise);
}

bool WParagraphSnapshot::restoreKeeping(WSubdocument& subdocument, const WSubdocument& from,
                                        WParagraphSnapshot& after, int paragraphsBefore, bool symbolise) const
{
    if (!m_data)
        return false;
    // Worked out before the change runs, because restoring may alter the paragraph count it rests
    // on.
    const int replacing = after.isValid() ? after.count() : count() + paragraphCount(from) - paragraphsBefore;
    bool restored = false;
    WParagraphSnapshot replaced;
    // Restoring is itself the change that takeAround runs, so the paragraphs it pushes out are
    // kept in the same step.
    const bool ran = replaced.takeAround(from, m_data->first, replacing, [&] {
        restored = restore(subdocument, replacing, symbolise);
    });
    if (ran) {
        // Replaced only when the restore worked and its paragraphs were kept; otherwise after
        // stays as it was.
        if (restored && replaced.isValid())
            after = replaced;
        return restored;
    }
    // The callback did not run, so the document is still untouched. Its paragraphs must be copied
    // before restore replaces them, and if that fails nothing is restored.
    if (!after.isValid() && !after.takeAfter(from, *this, paragraphsBefore))
        return false;
    return restore(subdocument, after.count(), symbolise);
}

int WParagraphSnapshot::first() const
{
    return m_data ? m_data->first : -1;
}

int WParagraphSnapshot::count() const
{
    // Undo and redo pass one snapshot's count to the other's restore as the number of paragraphs
    // to replace.
    return m_data ? int(m_data->cml.body().elements().size()) : 0;
}
