#ifndef WCML_H
#define WCML_H

#include <cstdint>

#include <QDataStream>
#include <QDomDocument>
#include <QDomElement>
#include <functional>

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QUuid>

#include "WCmlNode.h"

class WCmlBody;
class WCmlHead;

// The SOAP form of the markup is generated code that only the conversion
// sources include; the enumerations' base type matches their declaration.
struct soap;
class cml__cml;
enum cml__language : std::int16_t;

// The concept markup document: a head (title, forms, image maps) and a body
// (paragraphs and rules). The language enumeration and its conversions live
// here because every paragraph, concept code, symbol database and tokenizer
// speaks in these values.
class WCmlCC;
class WCml : public WCmlNode
{
public:
    // Values are stored in documents, symbol databases and bridge streams:
    // never renumber.
    enum Language {
        DISABLED = -1,
        ALL = 0,
        English_AU = 1,
        English_UK = 2,
        English_US = 3,
        English_GENERIC = 4,
        Finnish = 5,
        French = 6,
        German = 7,
        Greek = 8,
        Italian = 9,
        Spanish = 10,
        Swedish = 11,
        Danish = 12,
        Dutch = 13,
        Norwegian = 14,
        Portuguese = 15,
        Czech = 16,
        Polish = 17,
        Hungarian = 18,
        English_NZ = 19,
        Romanian = 20,
        UNKNOWN = 21,
        English_CA = 22,
        Turkish = 23,
        Norwegian_NN = 28
    };

    static const char *sClassName;

    WCml();
    WCml(const WCml &other);
    ~WCml() override;

    virtual WCml &operator=(const WCml &other);
    virtual bool operator==(const WCml &other) const;
    bool operator!=(const WCml &other) const { return !(*this == other); }

    const WCmlBody &body() const { return *m_body; }
    WCmlBody &body() { return *m_body; }
    const WCmlHead &head() const { return *m_head; }
    WCmlHead &head() { return *m_head; }
    void setBody(const WCmlBody &body);
    void setHead(const WCmlHead &head);
    bool hasBody() const { return m_body != nullptr; }
    bool hasHead() const { return m_head != nullptr; }

    QString text() const;
    QList<QPair<QUuid, QUuid>> usedWordlistIds() const;
    // Every concept code, in every reading, whose wordlist entry is a key of
    // `sources` takes the wordlist it maps to as its source; how many did.
    int setWordlistSources(const QHash<QUuid, QUuid> &sources);
    // Hands every concept code of the words to `edit` (which tells whether
    // it changed the code): in every reading, or only in the reading each
    // alternative list stands for (the preferred one, else the one of the
    // smallest weight, the first of equals). How many changed.
    int editConceptCodes(const std::function<bool(WCmlCC &)> &edit, bool chosenReadingsOnly);

    bool toXml(QDomDocument &document) const;
    bool toXml(QDomElement &element) const override;
    bool fromXml(const QDomDocument &document);
    bool fromXml(const QDomElement &element);
    bool toGSoap(cml__cml *target) const;
    bool fromGSoap(const cml__cml *source);

    bool localCompare(const WCmlNode *other, bool ignorePreferred) const override;
    void getChildNodes(WCmlNodeListConstReference &children) const override;
    const char *className() const override { return sClassName; }

    // Null when the value equals the default, else a new bool in the context.
    static bool *boolToGSoapWithDefault(struct soap *context, bool value, bool defaultValue);

    // True when the number names one of the languages above. Numbers read
    // from files and streams must pass this before they become a Language.
    static bool isLanguage(qint64 value);
    static QString languageString(Language language);
    static Language stringToLanguage(const QString &text);
    static QString translatedLanguageString(Language language);
    static int languageToXelda(Language language);
    static Language languageFromXelda(int xeldaLanguage, Language englishVariant = English_UK);
    static cml__language languageToGSoap(Language language);
    static Language languageFromGSoap(cml__language soapLanguage);
    // The same mapping on plain numbers (values outside cml__language read as UNKNOWN).
    static int languageToGSoapValue(Language language);
    static Language languageFromGSoapValue(int soapLanguage);

protected:
    void regenChildIds(bool force) override;

private:
    friend QDataStream &operator>>(QDataStream &stream, WCml &cml);

    WCmlBody *m_body;
    WCmlHead *m_head;
};

QDataStream &operator<<(QDataStream &stream, const WCml &cml);
QDataStream &operator>>(QDataStream &stream, WCml &cml);

Q_DECLARE_METATYPE(WCml)

#endif
