#ifndef WCMLELEMENTFORMATTINGINFO_H
#define WCMLELEMENTFORMATTINGINFO_H

#include <QColor>
#include <QDomElement>
#include <QList>
#include <QSharedData>
#include <QString>

// How the text of one document word is formatted: runs of text with their
// own font, colours, symbol options and qualifier flags, plus the hashes of
// the alternative the user chose. A plain value: a document keeps one per
// word, so it carries nothing an object of its own would cost.
class WCmlElementFormattingInfo
{
public:
    class TextFormattingSegmentData
    {
    public:
        TextFormattingSegmentData() = default;
        TextFormattingSegmentData(int pointSize, int weight, int italic, int underline, int shadow,
                                  const QString &faceName, const QColor &color, int tab, int symbolHeight,
                                  int skinTone, int symbolise, int showInColor, const QColor &lineColor,
                                  int bullet, int qualifierFlags);

        // Show in colour, bullet and qualifier flags do not take part.
        bool operator==(const TextFormattingSegmentData &other) const;
        bool operator!=(const TextFormattingSegmentData &other) const { return !(*this == other); }

        int pointSize = -1;
        int weight = -1;
        int italic = -1;
        int underline = -1;
        int shadow = -1;
        QString faceName;
        QColor color;
        int symbolise = -1;
        int symbolHeight = -1;
        int tab = -1;
        int skinTone = -1;
        int showInColor = -1;
        QColor lineColor;
        int bullet = -1;
        int qualifierFlags = 1;
    };

    class TextFormattingSegment
    {
    public:
        TextFormattingSegment() = default;
        TextFormattingSegment(const TextFormattingSegmentData &data, const QString &text)
            : data(data), text(text)
        {
        }
        bool operator==(const TextFormattingSegment &other) const
        {
            return data == other.data && text == other.text;
        }

        TextFormattingSegmentData data;
        QString text;
    };

    WCmlElementFormattingInfo();
    WCmlElementFormattingInfo(const WCmlElementFormattingInfo &other);
    WCmlElementFormattingInfo &operator=(const WCmlElementFormattingInfo &other);
    // Moving hands the data over without touching its count: a document's
    // formatting layer shifts its records when words come and go.
    WCmlElementFormattingInfo(WCmlElementFormattingInfo &&other) noexcept;
    WCmlElementFormattingInfo &operator=(WCmlElementFormattingInfo &&other) noexcept;
    ~WCmlElementFormattingInfo();

    const QList<TextFormattingSegment> &segments() const { return held().segments; }
    QList<TextFormattingSegment> &segments() { return own().segments; }
    void setSegments(const QList<TextFormattingSegment> &segments);
    const QList<unsigned int> &alternativeHashes() const { return held().alternativeHashes; }
    QList<unsigned int> &alternativeHashes() { return own().alternativeHashes; }
    void setAlternativeHashes(const QList<unsigned int> &hashes);
    bool isOverridden() const { return held().overridden; }
    void setOverridden(bool value);
    bool secondFlag() const { return held().secondFlag; }
    void setSecondFlag(bool value);

    bool toXml(QDomElement &element) const;
    bool fromXml(const QDomElement &element);
    QString text() const;
    WCmlElementFormattingInfo mid(int start, int length) const;

private:
    struct Data : QSharedData
    {
        QList<TextFormattingSegment> segments;
        QList<unsigned int> alternativeHashes;
        bool overridden = false;
        bool secondFlag = false;
    };
    // What the record holds, or an empty record's data.
    const Data &held() const { return m_data ? *m_data : empty(); }
    // The record's own data, made or copied from a shared one first.
    Data &own();
    static const Data &empty();

    // One pointer, shared by the copies of a record until one of them is
    // written: a layer's records (one a word) move as a run of pointers
    // when words come and go before them, an eighth of the bytes of
    // records that held their lists themselves.
    QSharedDataPointer<Data> m_data;
};

// It is a shared pointer, which moves as bytes: a document's layer of
// records (one a word) then makes room for pasted or typed words with one
// move of memory, not one assignment a record after the place.
Q_DECLARE_TYPEINFO(WCmlElementFormattingInfo, Q_RELOCATABLE_TYPE);

#endif
