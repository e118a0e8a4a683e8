#ifndef WCMLCP_H
#define WCMLCP_H

#include "WCml.h"
#include "WCmlBodyElement.h"
#include "WCmlCS.h"
#include "WCmlChildObjectList.h"

class cml__cp;

// A paragraph: its sentences, the language of its text and a size value.
class WCmlCP : public WCmlBodyElement
{
public:
    static const char *sClassName;

    WCmlCP();
    WCmlCP(const WCmlCP &other);

    bool operator==(const WCmlBodyElement &other) const override;
    bool fromXml(const QDomElement &element) override;
    QString text() const override;
    virtual WCmlCP &operator=(const WCmlCP &other);
    virtual bool operator==(const WCmlCP &other) const;

    const WCmlChildObjectList<WCmlCS> &sentences() const { return m_sentences; }
    WCmlChildObjectList<WCmlCS> &sentences() { return m_sentences; }
    void setSentences(const WCmlChildObjectList<WCmlCS> &sentences) { m_sentences = sentences; }
    WCml::Language language() const { return m_language; }
    void setLanguage(WCml::Language language);
    int size() const { return m_size; }
    void setSize(int size);
    // A copy of the paragraph holding only `count` of its sentences from
    // `first` (those of them it holds), without the hashes worked out for
    // the whole: what an edit of those sentences alone keeps of it.
    WCmlCP *copyOfSentences(int first, int count) const;

    bool toXml(QDomElement &element) const override;
    bool toGSoap(cml__cp *target) const;
    bool fromGSoap(const cml__cp *source);

    bool localCompare(const WCmlNode *other, bool ignorePreferred) const override;
    void getChildNodes(WCmlNodeListConstReference &children) const override;
    void saveHashData(WHashGenerator &generator, bool ignorePreferred, bool exactText) const override;
    const char *className() const override { return sClassName; }

protected:
    void regenChildIds(bool force) override;

private:
    friend QDataStream &operator>>(QDataStream &stream, WCmlCP &cp);

    WCmlChildObjectList<WCmlCS> m_sentences;
    WCml::Language m_language = WCml::UNKNOWN;
    int m_size = 0;
};

QDataStream &operator<<(QDataStream &stream, const WCmlCP &cp);
QDataStream &operator>>(QDataStream &stream, WCmlCP &cp);

#endif
