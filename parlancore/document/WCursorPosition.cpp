#include "WCursorPosition.h"

#include "WAbstractSubdocument.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WText.h"

namespace {
template <class T>
T* nearestAncestor(const WDrawable* d)
{
    for (QObject* o = d ? d->parent() : nullptr; o; o = o->parent())
        if (auto* t = qobject_cast<T*>(o))
            return t;
    return nullptr;
}
} // namespace

WCursorPosition::WCursorPosition(const WText* text, int index)
{
    auto* paragraph = nearestAncestor<WParagraph>(text);
    auto* subdocument = nearestAncestor<WAbstractSubdocument>(paragraph);
    if (!paragraph || !subdocument) {
        m_charIndex = -1;
        return;
    }
    m_subdocument = subdocument;
    m_master = subdocument->masterRegion();
    m_paraIndex = int(subdocument->listParagraphs().indexOf(paragraph));
    int before = 0;
    const auto& picwords = paragraph->listPicwords();
    for (int i = 0; i < picwords.size(); ++i) {
        const WPicword* p = picwords.at(i);
        if (!p)
            continue;
        int inPicword = 0;
        for (const QPointer<WText>& run : p->listTexts()) {
            if (run == text) {
                m_charIndex = before + inPicword + index;
                m_set = m_paraIndex >= 0;
                // The place keeps the run and picword it was made from: at
                // the very end of a word it is that word's end, not the
                // start of the next one.
                m_picword = const_cast<WPicword*>(p);
                m_picwordIndex = i;
                m_picwordStart = before;
                m_text = const_cast<WText*>(text);
                return;
            }
            if (run)
                inPicword += run->length();
        }
        before += picwordLength(p);
    }
    m_charIndex = -1;
}

WCursorPosition::WCursorPosition(WAbstractSubdocument* subdocument, int paraIndex, int cursorParaIndex)
    : m_subdocument(subdocument), m_master(subdocument ? subdocument->masterRegion() : nullptr),
      m_paraIndex(paraIndex), m_charIndex(cursorParaIndex), m_set(subdocument != nullptr)
{
}

WCursorPosition::~WCursorPosition() = default;

bool WCursorPosition::operator==(const WCursorPosition& other) const
{
    return document() == other.document() && m_paraIndex == other.m_paraIndex
           && m_charIndex == other.m_charIndex && m_set == other.m_set;
}

bool WCursorPosition::operator<(const WCursorPosition& other) const
{
    if (m_paraIndex != other.m_paraIndex)
        return m_paraIndex < other.m_paraIndex;
    return m_charIndex < other.m_charIndex;
}

bool WCursorPosition::isValid() const
{
    return m_set && subdocument() && m_paraIndex >= 0 && m_charIndex >= 0;
}

int WCursorPosition::picwordLength(const WPicword* picword)
{
    return picword ? picword->allTextLength() : 0;
}

WAbstractSubdocument* WCursorPosition::subdocument() const
{
    // A page's body goes with its page when the text shrinks; the place is
    // the same in the master, which lives as long as the document.
    return m_subdocument ? m_subdocument.data() : m_master.data();
}

WAbstractSubdocument* WCursorPosition::document() const
{
    return m_master ? m_master.data() : m_subdocument.data();
}

WParagraph* WCursorPosition::paragraph() const
{
    WAbstractSubdocument* region = subdocument();
    if (!region || m_paraIndex < 0)
        return nullptr;
    return region->paragraphAt(m_paraIndex);
}

bool WCursorPosition::resolve() const
{
    // Looked up afresh every time: a picword kept across a rebuild may have
    // changed its text, and a paragraph holds few enough to walk.
    WParagraph* p = paragraph();
    if (!p || m_charIndex < 0)
        return false;
    const auto& picwords = p->listPicwords();
    if (picwords.isEmpty())
        return false;
    // The picword found before holds on while it is still in the paragraph
    // and still covers the place (its end included); after a rebuild or a
    // move away the place is looked up again.
    if (m_picword) {
        int before = 0;
        for (int i = 0; i < picwords.size(); ++i) {
            if (picwords.at(i) == m_picword) {
                if (before <= m_charIndex && m_charIndex <= before + picwordLength(m_picword)) {
                    m_picwordIndex = i;
                    m_picwordStart = before;
                    return true;
                }
                break;
            }
            before += picwordLength(picwords.at(i));
        }
        m_picword.clear();
        m_text.clear();
    }
    int start = 0;
    for (int i = 0; i < picwords.size(); ++i) {
        const int length = picwordLength(picwords.at(i));
        if (start + length > m_charIndex || i == picwords.size() - 1) {
            m_picword = picwords.at(i);
            m_picwordIndex = i;
            m_picwordStart = start;
            return m_picword != nullptr;
        }
        start += length;
    }
    return false;
}

WPicword* WCursorPosition::picword() const
{
    return resolve() ? m_picword.data() : nullptr;
}

int WCursorPosition::picwordIndex() const
{
    return resolve() ? m_picwordIndex : -1;
}

int WCursorPosition::indexIntoPicword() const
{
    return resolve() ? m_charIndex - m_picwordStart : -1;
}

int WCursorPosition::textIndex() const
{
    const int o = indexIntoPicword();
    if (o < 0)
        return -1;
    const auto& runs = m_picword->listTexts();
    int c = 0;
    // The run the place was made from, while it still covers the place.
    if (m_text) {
        for (int i = 0; i < runs.size(); ++i) {
            const int length = runs.at(i) ? runs.at(i)->length() : 0;
            if (runs.at(i) == m_text) {
                if (c <= o && o <= c + length)
                    return i;
                break;
            }
            c += length;
        }
        m_text.clear();
        c = 0;
    }
    for (int i = 0; i < runs.size(); ++i) {
        const int length = runs.at(i) ? runs.at(i)->length() : 0;
        if (c + length > o || i == runs.size() - 1)
            return i;
        c += length;
    }
    return -1;
}

WText* WCursorPosition::text() const
{
    const int i = textIndex();
    return i < 0 ? nullptr : m_picword->getText(i);
}

int WCursorPosition::cursorIndex() const
{
    const int o = indexIntoPicword();
    const int t = textIndex();
    if (o < 0 || t < 0)
        return -1;
    int c = 0;
    for (int i = 0; i < t; ++i)
        c += m_picword->getText(i) ? m_picword->getText(i)->length() : 0;
    return o - c;
}

void WCursorPosition::setCursorIndex(int index)
{
    const int current = cursorIndex();
    if (current < 0)
        return;
    m_charIndex += index - current;
}

void WCursorPosition::clearCache()
{
    m_text.clear();
    m_picword.clear();
    m_picwordIndex = -1;
    m_picwordStart = -1;
}
