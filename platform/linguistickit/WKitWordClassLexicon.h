#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// Word classes of the forms of a language that a dictionary knows, for a
// tagger whose training text is small: a form the training text never showed
// still brings the classes its dictionary entries give it ("N/fN" for a noun,
// "A/Vi" for a form that is an adjective or an infinitive). The classes are
// labels of the dictionaries' own kinds, not the tagger's word classes; the
// tagger learns what each means in context.
//
// The file is UTF-8, one "form<TAB>classes" line per form after a
// "parlance-lexicon<TAB>1" header, sorted by the bytes of the form; it is
// read into memory once and searched in place. After loading it is only
// read, so any number of threads may ask at once.
class WKitWordClassLexicon
{
public:
    bool load(const QString& file, QString* error);
    bool isEmpty() const { return m_lines.isEmpty(); }
    int size() const { return int(m_lines.size()); }

    // The classes of a form as written (case matters: German nouns are
    // capitalised), or an empty string for a form not held.
    QString classes(const QString& form) const;
    // For a form not held: the classes of its longest held ending of at
    // least four letters that leaves at least two in front, as a compound's
    // last part; a capitalised form tries the ending capitalised. Empty when
    // no ending is held.
    QString endingClasses(const QString& form) const;

private:
    QByteArray find(const QByteArray& form) const;

    QByteArray m_data;
    QVector<int> m_lines;   // start of each entry line in m_data
};
