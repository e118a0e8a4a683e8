#pragma once

#include <QStringList>

// Paragraphs of ordinary English, generated from a fixed seed so that every
// run measures the same text; or the paragraphs of a text file.
class WBenchmarkText
{
public:
    static QStringList generated(int words);
    static QStringList fromFile(const QString& path, QString& error);
    // The sentences of the paragraphs, each on its own: the short requests
    // of a writer typing one short paragraph after another.
    static QStringList sentences(const QStringList& paragraphs);
    static int wordCount(const QString& paragraph);
    static int wordCount(const QStringList& paragraphs);
};
