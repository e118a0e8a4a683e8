#pragma once
#include <QDomDocument>
#include <QDomElement>
#include <QString>

// Walks a slash-separated key path through a settings document.
class WXmlSettingsHelper
{
public:
    // The element of the last segment of key, below parent (the document
    // itself when parent is null). Each segment is looked up among the
    // direct children of the element reached so far; a missing one is
    // created and appended. Empty segments are skipped. Returns a null
    // element when a segment is not a valid element name.
    static QDomElement elementFromKey(QDomDocument& document, QDomElement parent, const QString& key);

    // As elementFromKey, but never creates anything: a null element when
    // any segment is missing.
    static QDomElement findElement(const QDomDocument& document, QDomElement parent, const QString& key);

    // Whether text can be used as an element name of a settings document.
    static bool isValidSegment(const QString& segment);

private:
    WXmlSettingsHelper() = delete;
};
