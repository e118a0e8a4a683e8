#pragma once
#include <functional>
#include <memory>

class WSubdocument;

// Some paragraphs of a text region as an edit found them or left them:
// copies of their words, of their formatting records and of each
// paragraph's layout and pictures. A text command
// keeps the paragraphs it touches before its first redo and after it;
// undo puts the first back in place of the second and every later redo
// the second in place of the first, so both give exactly the document they
// stood for, at the cost of those paragraphs, not of the document. A copy
// shares the paragraphs kept.
class WParagraphSnapshot
{
public:
    WParagraphSnapshot();
    WParagraphSnapshot(const WParagraphSnapshot& other);
    WParagraphSnapshot& operator=(const WParagraphSnapshot& other);
    ~WParagraphSnapshot();

    // Keeps `count` paragraphs from `first`; false (and invalid) when the
    // region holds no such paragraphs.
    bool take(const WSubdocument& subdocument, int first, int count);
    // Keeps only the sentences of paragraph `paragraph` that an edit at its
    // picword `picword` changes: the word's sentence and the one either
    // side of it (taking out the space between two words may join their
    // sentences; a paste splits the one it goes into). Put back, they go
    // between the sentences before and after them as those are then, which
    // neither the edit nor the steps after it changed. The whole paragraph
    // where it holds no other sentences, or the picword is no word of it:
    // a key in a long paragraph costs a few sentences, not the paragraph.
    bool takeSentencesAt(const WSubdocument& subdocument, int paragraph, int picword);
    // The same for the paragraphs as they are before `change`, which it
    // runs: when the change replaces exactly them (a Return, a join) it
    // hands them over instead of their being copied first. False, with
    // `change` not run, when the region holds no such paragraphs; after
    // `change` ran the snapshot may still be invalid. Where the change kept
    // the first paragraph's first sentences and the last one's last as they
    // were (a Return or a join in a long paragraph), only the sentences
    // between them are kept, and put back between those as they are then.
    bool takeAround(const WSubdocument& subdocument, int first, int count, const std::function<void()>& change);
    // The paragraphs an edit left, from where `before` was taken: as many
    // as before held, and those the edit added or less those it removed
    // since `paragraphsBefore` paragraphs were counted. After sentences
    // kept alone, those that stand in their place in one paragraph (the
    // sentences around them are the same).
    bool takeAfter(const WSubdocument& subdocument, const WParagraphSnapshot& before, int paragraphsBefore);
    // Puts the kept paragraphs in place of the `count` paragraphs from the
    // first kept one; symbolised again when `symbolise`.
    bool restore(WSubdocument& subdocument, int count, bool symbolise) const;
    // Puts the kept paragraphs back as restore does, in place of those the
    // edit left (as many as `after` holds once valid, else as takeAfter
    // counts them from `paragraphsBefore`), and keeps those it replaces in
    // `after` as takeAround keeps them: handed over, only the sentences
    // between the document's own, so that an undo keeps what its redo puts
    // back without copying a long paragraph. `from` is the region where the
    // edit began. Where the paragraphs cannot be kept so, `after` is a copy
    // of them taken first (takeAfter) or stays as it was.
    bool restoreKeeping(WSubdocument& subdocument, const WSubdocument& from, WParagraphSnapshot& after,
                        int paragraphsBefore, bool symbolise) const;

    bool isValid() const { return m_data != nullptr; }
    int first() const;
    int count() const;

    // The number of paragraphs of a region's document.
    static int paragraphCount(const WSubdocument& subdocument);

private:
    // Keeps the sentences of paragraph `paragraph` between its first
    // `before` and its last `after`; the whole paragraph for none around.
    bool takeSentences(const WSubdocument& subdocument, int paragraph, int before, int after);

    struct Data;
    std::shared_ptr<const Data> m_data;
};
