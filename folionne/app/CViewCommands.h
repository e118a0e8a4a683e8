#pragma once
#include <QList>
#include <QString>

class CFrame;
class CSubDocument;
class CSymCoreView;
struct CLogFont;

// The formatting operations the text format bar and the keys hand to the
// page view: bold, underline, italic and shadow, the text and picture
// sizes, the vertical place of a frame's content, bullets and indents, and
// the current format remembered for new frames. Each works on the view's
// targets: the text being written (its selection, or the format of what is
// typed next), or the whole text of each of several selected frames; a
// frame whose content is locked is left alone. Each change is one step
// back with undo.
class CViewCommands
{
public:
    enum Style { Bold, Underline, Italic, Shadow };

    // A text is being written in an ordinary text frame (not a picture,
    // table, line or turned frame, not the page itself).
    static bool HasTextTarget(const CSymCoreView* view);
    static bool FramesSelected(const CSymCoreView* view);
    // The frame the view edits, by its text or its selection: the frame
    // owning the text being written, else the first selected frame.
    static CFrame* EditedFrame(const CSymCoreView* view);

    // The format the buttons show and toggle from: the text being written
    // (its selection's first letters, or what is typed next); with frames
    // selected on the page, the first selected frame that holds text.
    static CSubDocument* ReferenceText(const CSymCoreView* view);
    static CLogFont ReferenceFont(const CSymCoreView* view);
    static bool StyleOn(const CSymCoreView* view, Style style);
    // Font size in points of the reference text (0 without one).
    static int FontPoints(const CSymCoreView* view);
    // Picture size in whole millimetres of the reference text (0 without).
    static int PictureMillimetres(const CSymCoreView* view);
    // The paragraph at the cursor of the text being written: its
    // alignment (0 left, 1 centre, 2 right), picture mode, bullets; -1 or
    // false without one.
    static int ParagraphAlign(const CSymCoreView* view);
    static bool ParagraphShowsPictures(const CSymCoreView* view);
    static bool ParagraphHasBullets(const CSymCoreView* view);
    // The vertical place of the edited frame's content (0 top, 1 middle,
    // 2 bottom); -1 without a frame.
    static int VerticalAlign(const CSymCoreView* view);

    // Toggles a style from the reference: every target gets the opposite
    // of the reference's state. False when nothing was changed.
    static bool ToggleStyle(CSymCoreView* view, Style style);
    static bool ApplyFontName(CSymCoreView* view, const QString& face);
    static bool ApplyFontPoints(CSymCoreView* view, int points);
    static bool ApplyFontColour(CSymCoreView* view, int colour);
    // One step of the text size list (8 ... 72 points).
    static bool StepFontSize(CSymCoreView* view, bool larger);
    // Pictures of the targets one step of the picture size list bigger or
    // smaller (8 ... 76 mm).
    static bool StepPictureSize(CSymCoreView* view, bool larger);
    // A picture size in millimetres typed or chosen; sizes over 200 mm are
    // refused (false, with refusal set to the message to show).
    static bool ApplyPictureMillimetres(CSymCoreView* view, int millimetres, QString* refusal);
    static bool ApplyPictureColour(CSymCoreView* view, int colour);
    // The content of the targets to the top (0), middle (1) or bottom (2)
    // of their frames.
    static bool SetVerticalAlign(CSymCoreView* view, int value);
    // Bullets on or off, one indent step right or left, for the paragraph
    // of the text being written.
    static bool ToggleBullets(CSymCoreView* view);
    static bool Indent(CSymCoreView* view, bool right);
    // The format of the text being written becomes the one new frames get
    // for the rest of the run (not stored): its picture colour and size,
    // its text size, colour and font, those of picture mode or text mode
    // by the paragraph at the cursor.
    static bool RememberAsDefault(CSymCoreView* view);
    // The content of the selected frames that keep their size (or of the
    // one being written in) made as large as fits the frame: shrunk when
    // it overflows, grown when it leaves room.
    static bool FitContentToFrames(CSymCoreView* view);
    // Whether fitting can act on what the view has selected.
    static bool CanFitContent(const CSymCoreView* view);

    // The texts a command changes (each selected frame's whole text, a
    // group's or table's unlocked cells, or the text being written).
    static QList<CSubDocument*> Targets(CSymCoreView* view);

    static const int FontSizes[16];
    static const int PictureSizes[8];
    // Millimetres to the twips a picture size is kept in, and back (whole
    // millimetres, 1 + the truncated value as the size box shows).
    static int MillimetresToTwips(int millimetres);
    static int TwipsToMillimetres(int twips);
    static QString TooLargeText();
};
