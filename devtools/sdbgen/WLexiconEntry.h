#ifndef WLEXICONENTRY_H
#define WLEXICONENTRY_H

#include <QString>

// One concept the generator writes: a word, its concept code, the weight
// that orders the concepts of one word (lower first) and the picture's name
// in the symbol set (empty for a word without a picture), with the word
// class the code was made from.
struct WLexiconEntry
{
    QString word;
    QString className;
    QString conceptCode;
    int weight = 0;
    QString picture;
};

#endif
