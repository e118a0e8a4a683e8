#ifndef WCMLCC_H
#define WCMLCC_H

#include <QExplicitlySharedDataPointer>
#include <QSharedData>
#include <QStringList>
#include <QUuid>

#include <cstddef>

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

    QString conceptCode() const { return values().conceptCode; }
    void setConceptCode(const QString &value);
    QString pos() const { return values().pos; }
    void setPos(const QString &value);
    QStringList tags() const { return values().tags; }
    void setTags(const QStringList &value);
    QString baseWord() const { return values().baseWord; }
    void setBaseWord(const QString &value);
    QUuid wordlistSource() const { return values().wordlistSource; }
    void setWordlistSource(const QUuid &value);
    QUuid wordlistEntry() const { return values().wordlistEntry; }
    void setWordlistEntry(const QUuid &value);
    WCml::Language language() const { return m_language; }
    void setLanguage(WCml::Language value);
    // Every field at once, the texts taken over: one change for the hashes
    // instead of one per field (a document read from a stream sets them all).
    void setFields(QString conceptCode, QString pos, QStringList tags, QString baseWord, WCml::Language language,
                   const QUuid &wordlistSource, const QUuid &wordlistEntry);

    // The values but the language, in one record that concept codes with
    // equal values may share: a copy shares its original's, and a table of
    // shared values (WCmlSharedValues) hands equal ones the record it
    // holds. A long text's readings repeat the same few thousand concepts,
    // and a concept code is made for each reading of each word. A change
    // of a value gives the concept code a record of its own first.
    struct Values : QSharedData
    {
        QString conceptCode;
        QString pos;
        QStringList tags;
        QString baseWord;
        // The wordlist entry a concept came from (null for one of a symbol
        // database).
        QUuid wordlistSource;
        QUuid wordlistEntry;

        bool operator==(const Values &other) const;
        bool operator!=(const Values &other) const { return !(*this == other); }

        // A record goes back to the allocator whatever room it was made in:
        // the table of shared values makes its own records larger
        // (WCmlSharedValues::shared).
        static void *operator new(std::size_t size) { return ::operator new(size); }
        static void operator delete(void *record) { ::operator delete(record); }
    };
    // Its record; null while every value is empty.
    const QExplicitlySharedDataPointer<Values> &valuesRecord() const { return m_values; }
    // Takes `record`, whose values equal its own, in place of its record.
    void shareValuesRecord(const QExplicitlySharedDataPointer<Values> &record);
    // Takes `record`'s values as its own, sharing the record (a reader hands
    // each reading it reads the table's record of its values).
    void setValuesRecord(const QExplicitlySharedDataPointer<Values> &record);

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
    bool sameFields(const WCmlCC &other) const;
    const Values &values() const;
    // The record, its own to change (made or copied first when it is not).
    Values &ownValues();

    // First, in the node's last bytes (see WCmlNode).
    WCml::Language m_language = WCml::UNKNOWN;
    QExplicitlySharedDataPointer<Values> m_values;
};

size_t qHash(const WCmlCC &cc, size_t seed = 0);

QDataStream &operator<<(QDataStream &stream, const WCmlCC &cc);
QDataStream &operator>>(QDataStream &stream, WCmlCC &cc);

#endif
