#pragma once
#include <QList>
#include <memory>

class QByteArray;
class QDomElement;
class WCml;
class WCmlElementFormattingInfo;

// A clip in the document's own form (a pk_clipboard_data document), read
// for pasting: its CML in the shape a paste needs (paragraphs only, no
// empty sentences, neither end paragraph empty) and the formatting records
// it carried, one per element, each with whether it read. What the store
// makes of them (a record that does not fit its element's text gets the
// document's default) depends on the document pasted into, so it is left
// to the paste.
class WClipContent
{
public:
    ~WClipContent();
    WClipContent(const WClipContent&) = delete;
    WClipContent& operator=(const WClipContent&) = delete;

    // The clip of a pk_clipboard_data element; null when it holds no CML
    // that reads or no paragraph with a word.
    static std::shared_ptr<const WClipContent> fromElement(const QDomElement& clip);
    // The clip of its XML text (UTF-8); null when the text is no
    // pk_clipboard_data document or its clip does not read. The last clip
    // read on the application's thread is kept with its text: a clip is
    // often pasted several times, and reading one costs more than the rest
    // of a short paste.
    static std::shared_ptr<const WClipContent> fromXml(const QByteArray& xml);
    // A clip of a document made here (plain text's words), with no
    // formatting records: the paste gives its words the typing formatting.
    // Null when it holds no paragraph with a word.
    static std::shared_ptr<const WClipContent> fromCml(const WCml& cml);
    // Reads a clip at the next turn of the application's event loop and
    // keeps it as fromXml does: a clip copied here is read while the user
    // goes to where it is to go, not when the paste is asked for. Only the
    // newest of several is read, and only a clip of a few pages (a long
    // one would hold up that turn).
    static void readLater(const QByteArray& xml);
    // The clip kept for this text; null when none is (it is not read here).
    static std::shared_ptr<const WClipContent> kept(const QByteArray& xml);

    const WCml& cml() const;
    const QList<WCmlElementFormattingInfo>& records() const;
    // Whether each of records() read from the clip.
    const QList<bool>& readable() const;

private:
    WClipContent();
    struct Data;
    std::unique_ptr<Data> m_data;
};
