#pragma once
#include "CMetaData.h"

#include <QRectF>
#include <QString>

class QPainter;
struct CPictureDrawPass;

// Picture drawing of the page-layout program: metafiles (.emf, .wmf) are
// played record by record onto a QPainter so that their colours change on
// the way (black and white to the caller's colours, the symbols' skin
// colours to one of six skin tones, every pen and brush through the
// picture's colour list, line widths to the drawn size); other pictures go
// through the picture library.
class CMetaDataList
{
public:
    static void DrawPictureFile(const QString& path, QPainter& painter, const QRectF& target, int libraryFlag,
                                int crWhite, int crBlack, CColourList* colourList = nullptr, bool thickLines = false,
                                int skinTone = 0, CPictureDrawPass* pass = nullptr);
    static bool PlayEnhMetafile(const QString& path, QPainter& painter, const QRectF& target, int crWhite,
                                int crBlack, CColourList* colourList, bool thickLines, int skinTone,
                                CMetaData* result = nullptr);
    static bool PlayWindowsMetafile(const QString& path, QPainter& painter, const QRectF& target, int lineClass,
                                    int crWhite, int crBlack, CColourList* colourList, int skinTone,
                                    CMetaData* result = nullptr);
    // Writes the recoloured picture as a new enhanced metafile, described as
    // made by "Folionne" ("color enhanced"), 24 mm high. 1 on success, 0
    // when the source cannot be played, is wider than MaxRecolouredAspect
    // allows, or the file is not written; error then says why.
    static int SaveRecolouredMetafile(const QString& outputPath, const QString& sourcePath, int lineClass,
                                      int crWhite, int crBlack, CColourList* colourList, bool thickLines, int skinTone,
                                      QString* error = nullptr);
    // The widest picture a recoloured copy is made of, as an aspect (width
    // times 50 over height: 50 is square): a hundred times as wide as high.
    static constexpr int MaxRecolouredAspect = 5000;
    // Whether an .emf picture paints with the skin colours.
    static bool PictureHasSkinTones(const QString& reference);

    // Forgets the metafiles kept from earlier playings.
    static void ClearCache();

    static int MapListedColour(int colour, CColourList* list);
    // The colour a skin colour takes in skin tone 1 to 6; other colours and
    // tones give the colour back. isSkin is set for the two skin colours.
    static int SkinToneColour(int colour, int tone, bool* isSkin = nullptr);
    static int GetEnhMetafileAspect(const QString& path);
    static int GetWindowsMetafileAspect(const QString& path);
    // The line-width class of a .wmf picture drawn h hundredths of an inch
    // high: 1 plus the number of thresholds h reaches.
    static int WmfLineClass(int h);
};
