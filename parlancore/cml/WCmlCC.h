#ifndef WCMLCC_H
#define WCMLCC_H

#include <QStringList>
#include <QUuid>

#include "WCml.h"

class cml__conceptcode;

// A concept code of a word map: one concept of a symbol database or a
// wordlist, with its part of speech, base word, tags and language.
class WCmlCC : public WCmlNode
{
public:
    static const char *sClassName;

    WCmlCC() = default;
    WCmlCC(const WCmlCC &other);

    virtual WCmlCC &operator=(const WCmlCC &other);
    virtual bool operator==(const WCmlCC &other) const;
    bool operator!=(const WCmlCC &other) const { return !(*this == other); }

    QString conceptCode() const { return m_conceptCode; }
    void setConceptCode(const QString &value);
    QString pos() const { return m_pos; }
    void setPos(const QString &value);
    QStringList tags() const { return m_tags; }
    void setTags(const QStringList &value);
    QString baseWord() const { return m_baseWord; }
    void setBaseWord(const QString &value);
    QUuid wordlistSource() const { return m_wordlist ? m_wordlist->source : QUuid(); }
    void setWordlistSource(const QUuid &value);
    QUuid wordlistEntry() const { return m_wordlist ? m_wordlist->entry : QUuid(); }
    void setWordlistEntry(const QUuid &value);
    WCml::Language language() const { return m_language; }
    void setLanguage(WCml::Language value);
    // Every field at once, the texts taken over: one change for the hashes
    // instead of one per field (a document read from a stream sets them all).
    void setFields(QString conceptCode, QString pos, QStringList tags, QString baseWord, WCml::Language language,
                   const QUuid &wordlistSource, const QUuid &wordlistEntry);

    // True when every position of the filter holds "?" or the code's character.
    bool isFiltered(const QString &filter) const;

    bool toXml(QDomElement &element) const override;
    bool fromXml(const QDomElement &element);
    bool toGSoap(cml__conceptcode *target) const;
    bool fromGSoap(const cml__conceptcode *source);

    bool localCompare(const WCmlNode *other, bool ignorePreferred) const override;
    void saveHashData(WHashGenerator &generator, bool ignorePreferred, bool exactText) const override;
    const char *className() const override { return sClassName; }
    // The word map's own hash covers its concept codes: clear it too.
    void clearNodeHash() override;

protected:
    void regenChildIds(bool) override {}

private:
    // The wordlist entry a concept came from: only a word taken from a
    // wordlist has one, so the concepts of a long text hold none.
    struct WordlistRef
    {
        QUuid source;
        QUuid entry;
    };

    bool sameFields(const WCmlCC &other) const;
    // Both identifiers at once; both null lets the record go.
    void setWordlist(const QUuid &source, const QUuid &entry);

    // First, in the node's last bytes (see WCmlNode).
    WCml::Language m_language = WCml::UNKNOWN;
    QString m_conceptCode;
    QString m_pos;
    QStringList m_tags;
    QString m_baseWord;
    std::unique_ptr<WordlistRef> m_wordlist;
};

size_t qHash(const WCmlCC &cc, size_t seed = 0);

QDataStream &operator<<(QDataStream &stream, const WCmlCC &cc);
QDataStream &operator>>(QDataStream &stream, WCmlCC &cc);

#endif
