#pragma once
#include <QByteArray>
#include <QString>
#include <QVector>

class QDomElement;
class WCml;
class WCmlElementFormattingInfo;

// The stored form of a document's text ("cml", then "formatting" with one
// "element" per record) written and read straight between objects and
// UTF-8 bytes. A document's words are most of its file: building and
// walking a DOM for each of them made saving and opening long texts take
// seconds. Paragraphs, sentences, words with their concept codes and the
// formatting records take the direct path; any other element (rules,
// alternative lists, links, pictures, controls, the head) goes through its
// own DOM form, so both paths read and write the same XML.
class WTextSectionXml
{
public:
    // Appends the children of the text's element.
    static void write(const WCml& cml, const QVector<WCmlElementFormattingInfo>& layer,
                      const QString& generator, const QString& build, QByteArray& out);

    // Reads a whole text element (UTF-8 XML) as the DOM readers would: the
    // first "cml" (false when it is missing or has no "body", nests too
    // deeply or the XML is not well formed) and the records of the first
    // "formatting", one per "element". Any other child (the settings of its
    // paragraphs) is appended whole to `others` when given, else skipped.
    static bool read(const QByteArray& element, WCml& cml, QVector<WCmlElementFormattingInfo>& layer,
                     QDomElement* others = nullptr);
};
