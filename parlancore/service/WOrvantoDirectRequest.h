#pragma once
#include <QString>
#include <QStringList>

// The usual requests of the service read without the SOAP runtime: a
// textToCML or testXelda envelope of SOAP 1.1 as the service's clients
// write it. The reading is strict and small: it takes only what it knows
// the runtime would read the same way, and declines everything else (any
// other operation or namespace, an attribute where none belongs, a header
// entry, a comment, a CDATA section, an entity or character it does not
// know, a part twice), which then goes to the runtime as before. It never
// reads beyond the bytes it is given; the host has screened them for
// well-formedness and size before.
class WOrvantoDirectRequest
{
public:
    enum class Operation { TextToCML, TestXelda };

    // Reads a request's body; false when the runtime is to read it.
    bool read(const char* data, qsizetype size);

    Operation operation = Operation::TextToCML;
    // The envelope had an (empty) header.
    bool header = false;
    QString account;
    QString key;
    QString text;

    // The parse options as the request gives them: a language is null
    // when absent (-1), a flag absent (-1), false (0) or true (1).
    int language = -1;
    int fallbackLanguage = -1;
    int englishDialect = -1;
    int collapseWhitespace = -1;
    int generateBlankAlternatives = -1;
    int allowRecursiveAltlists = -1;

    // "wordlists" was present, with these wordlist ids.
    bool hasWordlists = false;
    QStringList wordlists;

    // The most wordlist ids taken here; more go to the runtime, which
    // holds them to its own limit of occurrences.
    static constexpr int kMaxWordlists = 64;
};
