/*
 * Resolves slash-separated keys to elements of a settings document, one walk creating what is
 * missing and the other only looking. Both treat a null current element as standing before the
 * root, so with a null parent the first segment must name the root element. Names are compared
 * case-sensitively.
 */
#include "WXmlSettingsHelper.h"

#include <QStringList>

bool WXmlSettingsHelper::isValidSegment(const QString& segment)
{
    if (segment.isEmpty())
        return false;
    // Letters of any script count, but a leading digit, hyphen or dot is refused: "x9" passes,
    // "9x" does not.
    const QChar first = segment.at(0);
    if (!first.isLetter() && first != QLatin1Char('_'))
        return false;
    for (const QChar c : segment) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.')))
            return false;
    }
    return true;
}

QDomElement WXmlSettingsHelper::elementFromKey(QDomDocument& document, QDomElement parent, const QString& key)
{
    const QStringList segments = key.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Checking the whole key before creating anything keeps a bad later segment, as in
    // "/system/9x", from leaving a half-built path.
    for (const QString& s : segments) {
        if (!isValidSegment(s))
            return QDomElement();
    }
    QDomElement current = parent;
    for (const QString& s : segments) {
        // Direct children only: "/defaults/font" must not land on
        // "/defaults/drawable/X/font".
        QDomElement next = current.isNull() ? document.documentElement() : current.firstChildElement(s);
        if (current.isNull() && !next.isNull() && next.tagName() != s)
            return QDomElement(); // the document's root is another one
        if (next.isNull()) {
            next = document.createElement(s);
            if (current.isNull())
                document.appendChild(next);
            else
                current.appendChild(next);
        }
        current = next;
    }
    // A key without segments, such as "/", gives back parent itself, null or not.
    return current;
}

QDomElement WXmlSettingsHelper::findElement(const QDomDocument& document, QDomElement parent, const QString& key)
{
    const QStringList segments = key.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QDomElement current = parent;
    for (const QString& s : segments) {
        QDomElement next;
        if (current.isNull()) {
            next = document.documentElement();
            // An empty document ends here too, since its null root has an empty tag name.
            if (next.tagName() != s)
                return QDomElement();
        } else {
            next = current.firstChildElement(s);
        }
        if (next.isNull())
            return QDomElement();
        current = next;
    }
    return current;
}
