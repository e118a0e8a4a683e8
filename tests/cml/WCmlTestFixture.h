#ifndef WCMLTESTFIXTURE_H
#define WCMLTESTFIXTURE_H

#include <QString>
#include <QStringList>

#include "WCml.h"

class WCmlAltList;
class WCmlCMap;
class WCmlCP;

// Small builders of CML documents shared by the CML tests.
namespace WCmlTestFixture {
WCmlCMap *word(const QString &text, const QString &code = QString());
// A paragraph with one sentence per entry; each entry is a space-separated
// list of words.
WCmlCP *paragraph(const QStringList &sentences, WCml::Language language = WCml::English_UK);
// A document with one paragraph per entry (sentences split at '|').
WCml document(const QStringList &paragraphs);
// An alternative list whose alternatives hold the given words.
WCmlAltList *altList(const QList<QStringList> &alternatives, int preferred = -1);
// A document that uses every element kind and every head part.
WCml richDocument();
QString toXmlText(const WCml &cml);
}

#endif
