#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class CResourceIndex;

// What the document model reads of the application that runs it: the
// active document's picture options, the picture package index, the
// drawing settings read at start-up and the installed symbol sets. The
// program's application object fills it; tests set what they need.
class CDocumentContext
{
public:
    virtual ~CDocumentContext() = default;
    // Colour (true) or black-and-white pictures for pictures that follow
    // the document.
    virtual bool ColourPictures() const = 0;
    // The folder of the pictures the document carries ("ref0.tmp" and the
    // files unpacked from it); empty when it carries none.
    virtual QString EmbedFolder() const = 0;
    // The file a carried picture reference ("ref" + number ...) stands for,
    // unpacked when needed; empty when the document has no such picture.
    virtual QString CarriedPictureFile(const QString& reference) = 0;
};

class CAppContext
{
public:
    static CAppContext& app();

    CDocumentContext* activeDocument = nullptr;
    CResourceIndex* resourceIndex = nullptr;

    // "Application" "Skin Tone" (1 to 6), "Thickness knee", "Scale knee".
    int skinTone = 1;
    int thicknessKnee = 2000;
    int scaleKnee = 100;
    // What the document stores of the program's state with every save.
    int editMode = 1;          // 1 text, 2 frame
    bool browserShown = false;
    bool secondBarShown = true;
    int pageLayout = 1;        // 1 continuous, 2 one page, 3 two pages
    int markErrors = 1;
    // Typing spoken after each letter, word or sentence ("Speech" settings).
    bool speakLetter = false;
    bool speakWord = false;
    bool speakSentence = false;
    // While the spelling check with its suggestions window runs.
    bool spellCheckMode = false;
    // The page view's outline of the printable area, and the clipping of
    // frames to it.
    bool showPrintArea = false;
    // Off while a sentence is spoken: keys are ignored.
    bool inputEnabled = true;
    bool pageClipping = false;
    // The zoom of the view whose document is being saved: its value (100
    // fits the page to the window, any other value is the factor) and its
    // step count (+1 a step in, -1 a step out), which is what the document
    // keeps.
    double zoom = 100.0;
    int zoomSteps = 0;
    bool colourPictures = true;
    bool rememberChoices = true; // "Remember F9"
    int maxUndoLevel = 25;
    // 1 teacher, 2 student (decided at start-up).
    int teacherMode = 1;
    // The next drag on a page draws a new frame (a writing tool armed, the
    // picture the browser handed to the page, a picture button's picture
    // dragged out).
    bool frameDrawing = false;
    // The frame tool state a picture button's drag leaves for that frame:
    // a picture frame, in the usual style, holding the tool picture (the
    // button's picture path and value); the button it came from, which then
    // shows the corner the frame was drawn from (0 top left, 1 top right,
    // 2 bottom left, 3 bottom right).
    bool pictureFrameTool = false;
    bool alternativeFrameStyle = false;
    bool toolPicture = false;
    QString toolPicturePath;
    int toolPictureValue = 0;
    QPointer<QObject> toolSourceButton;
    int toolCornerCode = 0;
    // The writing tools' choices for the next new frame: pictures with the
    // words (the current "Symbol or Text" value), and a fixed size.
    int symbolOrText = 0;
    bool newFrameFixedSize = false;
    // A speech bubble chosen in the callout palette: the next frame drawn
    // in writing mode is that bubble (its picture file in the program
    // folder's "speech bubbles", its shape 1 to 9, and the corner its tail
    // starts from: 0 top left, 1 top right, 2 bottom left, 3 bottom
    // right).
    bool calloutPending = false;
    QString calloutFile;
    int calloutShape = 1;
    int calloutCorner = 2;
    // The line tools: 0 none, 1 several segments, 2 one straight line;
    // lines kept level or upright; the values of new lines (colour
    // 0x00BBGGRR, weight, style, arrowheads).
    int lineTool = 0;
    bool straightLines = false;
    int lineColour = 0;
    int lineWeight = 2;
    int lineStyle = 0;
    int lineArrows = 0;
    bool pendingPicture = false;
    QString pendingPicturePath;
    bool singleWordLookup = false;   // typed words looked up alone
    bool useWordlistColours = false; // "Utilizar colores de la lista de palabras"

    // Printing: the remembered choices ("Print" settings: 0 book or 1
    // pages, 0 double- or 1 single-sided, the backs in reverse order), and
    // those of the print under way (layout 1 book, 0 pages; the chosen
    // page range; the orientation asked of the printer, 1 portrait or 2
    // landscape). The printer's duplex mode is read again when another
    // printer is chosen (1 one side at a time, 2 both sides itself).
    int printBookOrPage = 1;
    int printDoubleOrSingle = 1;
    bool printReverseSecondHalf = false;
    int printLayout = 0;
    bool printSingleSided = true;
    int printFromPage = 1;
    int printToPage = 1;
    int printOrientation = 1;
    QString printerName;
    int printerDuplex = 1;
    bool firstPrint = true;

    // Word gap and line gap, in percent of a word's or line's height.
    int wordGapPercent = 20;
    int lineGapPercent = 15;

    // The stand-in of each VOV symbol set name on this machine, in the order
    // of VovSetNames().
    QStringList vovSets = VovSetNames();
    static QStringList VovSetNames();
    // Checks which of the two VOV sets are installed in resource folder 2
    // and points the names of a missing set at the other one.
    void DetectInstalledVovSets();
};
