#pragma once
#include <QString>

class WDocumentCmlStore;
class WSubdocument;

// A text region's whole document (its CML with the formatting layer) in its
// stored form: what the commands that rebuild words from their CML keep, so
// that undo gives back exactly the document before them and every later
// redo exactly the one their first redo made.
class WTextSnapshot
{
public:
    static QString take(const WDocumentCmlStore& store);
    // Puts the document back and rebuilds the region's paragraphs; false
    // (nothing changed) for an empty or unreadable snapshot.
    static bool restore(WSubdocument& subdocument, const QString& snapshot);
};
