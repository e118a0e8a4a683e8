#ifndef WCMLELEMENTFINDER_H
#define WCMLELEMENTFINDER_H

#include <QList>
#include <QObject>

#include "WCmlParserIndex.h"

class WCmlParser;

// Finds the sentence-level content elements of a parsed document that hold
// a word matching a text.
class WCmlElementFinder : public QObject
{
    Q_OBJECT
public:
    static QList<WCmlParserIndex> findText(const WCmlParser &parser, const QString &text, bool wholeWord,
                                           Qt::CaseSensitivity sensitivity);

private:
    static void findTextRecursive(const WCmlParser &parser, const WCmlParserIndex &index, const QString &text,
                                  bool wholeWord, Qt::CaseSensitivity sensitivity, QList<WCmlParserIndex> &result);
};

#endif
