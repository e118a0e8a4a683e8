#pragma once
#include <QMetaType>
#include <QPointer>

class WAbstractSubdocument;
class WParagraph;
class WPicword;
class WText;

// A place in a text region that holds on to no picword or run: the text
// region (the document's master region), the paragraph index and the number
// of characters before the place within that paragraph, summed over its
// picwords. Picwords and runs are rebuilt after every edit; a position stays
// meaningful through that and finds the drawables at the place when asked.
class WCursorPosition
{
public:
    WCursorPosition() = default;
    // The place `index` characters into the run; invalid when the run lies
    // in no paragraph of a text region.
    WCursorPosition(const WText* text, int index);
    WCursorPosition(WAbstractSubdocument* subdocument, int paraIndex, int cursorParaIndex);
    virtual ~WCursorPosition();

    WCursorPosition(const WCursorPosition&) = default;
    WCursorPosition& operator=(const WCursorPosition&) = default;

    // Same document (any of its regions), paragraph, character and set flag.
    bool operator==(const WCursorPosition& other) const;
    bool operator!=(const WCursorPosition& other) const { return !(*this == other); }
    // Document order: paragraph first, then character.
    bool operator<(const WCursorPosition& other) const;
    bool operator>(const WCursorPosition& other) const { return other < *this; }

    int paraIndex() const { return m_paraIndex; }
    int cursorParaIndex() const { return m_charIndex; }
    bool isSet() const { return m_set; }
    // Set, with a living region and non-negative indexes.
    bool isValid() const;

    // The region the place was made in; its document's master once that
    // region is gone.
    WAbstractSubdocument* subdocument() const;
    // The master region of the place's document (the region itself for a
    // region without one).
    WAbstractSubdocument* document() const;
    WParagraph* paragraph() const;
    // The picword at the place: the one of the run the place was made from
    // while it still covers it (its end included), else the first whose
    // end lies beyond the character index, or the paragraph's last one.
    WPicword* picword() const;
    WText* text() const;
    int picwordIndex() const;
    int textIndex() const;
    // Characters from the start of the picword (of the run) to the place;
    // -1 when the place cannot be resolved.
    int indexIntoPicword() const;
    int cursorIndex() const;
    // The same place, index characters into the run at the place.
    void setCursorIndex(int index);
    // Forgets the drawables found; the next question looks them up again.
    void clearCache();

    // The length a picword counts for in positions.
    static int picwordLength(const WPicword* picword);

private:
    bool resolve() const;

    QPointer<WAbstractSubdocument> m_subdocument;
    QPointer<WAbstractSubdocument> m_master;
    int m_paraIndex = 0;
    int m_charIndex = 0;
    bool m_set = false;
    mutable QPointer<WText> m_text;
    mutable QPointer<WPicword> m_picword;
    mutable int m_picwordIndex = -1;
    mutable int m_picwordStart = -1;
};

Q_DECLARE_METATYPE(WCursorPosition)
