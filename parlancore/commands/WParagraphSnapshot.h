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
    // The same for the paragraphs as they are before `change`, which it
    // runs: when the change replaces exactly them (a Return, a join) it
    // hands them over instead of their being copied first. False, with
    // `change` not run, when the region holds no such paragraphs; after
    // `change` ran the snapshot may still be invalid.
    bool takeAround(const WSubdocument& subdocument, int first, int count, const std::function<void()>& change);
    // The paragraphs an edit left, from where `before` was taken: as many
    // as before held, and those the edit added or less those it removed
    // since `paragraphsBefore` paragraphs were counted.
    bool takeAfter(const WSubdocument& subdocument, const WParagraphSnapshot& before, int paragraphsBefore);
    // Puts the kept paragraphs in place of the `count` paragraphs from the
    // first kept one; symbolised again when `symbolise`.
    bool restore(WSubdocument& subdocument, int count, bool symbolise) const;

    bool isValid() const { return m_data != nullptr; }
    int first() const;
    int count() const;

    // The number of paragraphs of a region's document.
    static int paragraphCount(const WSubdocument& subdocument);

private:
    struct Data;
    std::shared_ptr<const Data> m_data;
};
