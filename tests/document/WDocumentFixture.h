#pragma once
// Shared pieces of the document model tests: pictures that need no files,
// the symbols of the shipped English database through the in-process
// symboliser, and reference image comparison.
#include "WPicwordSymbolSource.h"
#include "WSymbolPictureSource.h"

#include <QImage>
#include <QList>
#include <QString>
#include <memory>

class WCml;
class WDrawable;
class WDrawableBufferCache;

// Pictures named "w100x50 ...": that natural size, filled with one colour
// made from the rest of the name. Other names go to the Mulberry symbols
// shipped in data/ by their base name, drawn from their SVG files.
class WTestPictures : public WSymbolPictureSource
{
public:
    WTestPictures();
    ~WTestPictures() override;
    QString resolve(const QString& stored, bool colour) override;
    QSize naturalSize(const QString& file) override;
    bool draw(QPainter& p, const QRectF& target, const QString& file) override;
    static QString mulberry(const QString& baseName);
};

// Symbols by concept code, from a table the test fills.
class WTableSymbols : public WPicwordSymbolSource
{
public:
    WCmlChildObjectList<WCmlSymbol> symbolsForConcept(const WCmlCC& cc) override;
    void add(const QString& conceptCode, const QString& mainPicture);
    QHash<QString, QStringList> table;
};

// Text to CML and concepts to symbols over the English database the build
// generates; null when the database is not there.
class WEnglishSymboliser : public WPicwordSymbolSource
{
public:
    static std::unique_ptr<WEnglishSymboliser> open(QString* why);
    ~WEnglishSymboliser() override;
    bool toCml(const QString& text, WCml& cml, QString* error);
    WCmlChildObjectList<WCmlSymbol> symbolsForConcept(const WCmlCC& cc) override;

private:
    WEnglishSymboliser();
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Provides a buffer cache for drawing while it lives.
class WDrawingScope
{
public:
    WDrawingScope();
    ~WDrawingScope();

private:
    std::unique_ptr<WDrawableBufferCache> m_cache;
    std::unique_ptr<WTestPictures> m_pictures;
};

namespace WDocumentImages {
// Draws a drawable tree alone into an image of that size, white behind.
QImage draw(WDrawable& root, const QSize& size);
int differingPixels(const QImage& a, const QImage& b, int tolerance);
// Compares with references/<name>.png; PARLANCE_WRITE_REFERENCES=1 writes it.
bool matchesReference(const QImage& image, const QString& name, int tolerance, int allowedPixels, QString* message);
}
