#ifndef WCMLCONTENTELEMENTLIST_H
#define WCMLCONTENTELEMENTLIST_H

#include <QDataStream>
#include <QDomElement>
#include <QString>

#include "WCmlChildObjectList.h"
#include "WCmlContentElement.h"

struct soap;
class __cml__union_contentelement;

// Owning list of the content elements of a sentence, alternative or link.
class WCmlContentElementList : public WCmlChildObjectList<WCmlContentElement *>
{
public:
    explicit WCmlContentElementList(WCmlNode *owner);
    virtual ~WCmlContentElementList();

    virtual void clear();
    virtual WCmlContentElementList &operator=(const WCmlContentElementList &other);
    virtual bool operator==(const WCmlContentElementList &other) const;
    virtual bool fromGSoap(const __cml__union_contentelement *array, int count);
    virtual bool toGSoap(struct soap *context, __cml__union_contentelement *&array, int &count) const;
    virtual bool toXml(QDomElement &parent) const;
    virtual bool fromXml(const QDomElement &parent);

    bool operator!=(const WCmlContentElementList &other) const { return !(*this == other); }

    // Element texts joined by single spaces.
    QString text() const;
    // The same text put at the end of `out` (a paragraph's sentences are
    // gathered into one string, not each into one of its own first).
    void appendText(QString &out) const;
};

WCmlContentElement *cmlCopyContentElement(const WCmlContentElement &element);
bool contentElementListToGSoap(const WCmlContentElementList &list, struct soap *context,
                               __cml__union_contentelement *&array, int &count);
bool contentElementListFromGSoap(WCmlContentElementList &list, const __cml__union_contentelement *array,
                                 int count);
bool contentElementListToXml(const WCmlContentElementList &list, QDomElement &parent);
bool contentElementListFromXml(WCmlContentElementList &list, const QDomElement &parent);

QDataStream &operator<<(QDataStream &stream, const WCmlContentElementList &list);
QDataStream &operator>>(QDataStream &stream, WCmlContentElementList &list);

#endif
