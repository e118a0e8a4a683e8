#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <vector>

class FSTProcessor;

// One run of lttoolbox's analyser over a text, as the kit makes it, and what
// the run's stream tells of where the analyser started afresh in the text.
class WKitAnalyserRun
{
public:
    // The analyser's stream of the whole text in one run, with the line
    // break that ends it; empty for an empty text or one the analyser
    // cannot read.
    static QString streamOf(FSTProcessor& fst, const QString& text);

    // Where the analyser started afresh in the stream of one run over a
    // text: the first character of every unit and every blank character,
    // counted in characters of the text as the analyser read it (chars,
    // escapes undone). False when the stream does not account for the text
    // character by character.
    static bool startsInStream(QStringView stream, const QList<uint>& chars, std::vector<qsizetype>& starts);
};
