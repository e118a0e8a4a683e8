#pragma once

#include <QStringList>

// Paragraphs of ordinary English, generated from a fixed seed so that every
// run measures the same text; or the paragraphs of a text file.
class WBenchmarkText
{
public:
    static QStringList generated(int words);
    static QStringList fromFile(const QString& path, QString& error);
    static int wordCount(const QStringList& paragraphs);
};
