#ifndef WCMLTESTFIXTURE_H
#define WCMLTESTFIXTURE_H

#include <QString>
#include <QStringList>

#include "WCml.h"

#include <functional>

class WCmlAltList;
class WCmlCMap;
class WCmlCP;
class WCmlParser;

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

// Changes of a held document, as a Return, a join or an undo makes them.
using ParserStep = std::function<void(WCmlParser &)>;
// `count` paragraphs from `first` replaced by copies of `kept` of them
// (keeping their nodes) and the new paragraphs `added`.
ParserStep replaceStep(int first, int count, int kept, const QStringList &added);
// Paragraph p split before its sentence s, as a Return there: the first
// half keeps its first s sentences (told as kept), the second takes the
// others, their nodes moving with them.
ParserStep splitStep(int p, int s);
// Paragraph p + 1 joined onto paragraph p, as a Backspace does: a copy of p
// keeps its sentences (told as kept) and takes those of p + 1 after them.
// Like a Return, it holds on to no node it hands over.
ParserStep joinStep(int p);
// Sentences pasted into paragraph p in place, as one paragraph's words
// are: word k of sentence s goes (taken out), the new sentences `added`
// come after sentence s, and the words after k follow them, at the end of
// the last one. The sentences that followed sentence s move on.
ParserStep pasteStep(int p, int s, int k, const QStringList &added);
}

#endif
