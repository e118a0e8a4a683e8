#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// One item of the program's menus or one of its shortcuts: the command
// number, where it sits ("&Archivo" or "&Archivo|&Transferir a
// compartidos"; empty for a shortcut without a menu item), its text
// ("&" marks the underlined letter) and its key.
struct SCommandItem {
    int id = 0;
    QString menu;
    QString text;
    QString key;
    QStringList menuPath() const { return menu.isEmpty() ? QStringList() : menu.split(QLatin1Char('|')); }
};

// The command numbers the program's code names.
namespace Cmd {
enum : int {
    FileNew = 57600,
    FileOpen = 57601,
    FileClose = 57602,
    FileSave = 57603,
    FileSaveAs = 57604,
    FilePrint = 57607,
    FileDocumentSetup = 57606,
    FileRecent = 57616,
    AppExit = 57665,
    EditUndo = 57643,
    EditRedo = 57644,
    EditCut = 57635,
    EditCopy = 57634,
    EditPaste = 57637,
    Duplicate = 32842,
    Preferences = 32808,
    FrameFormat = 32792,
    OnePage = 32813,
    TwoPages = 32814,
    ZoomFit = 32815,
    ZoomOut = 32816,
    ZoomIn = 32817,
    WindowCascade = 57650,
    WindowTile = 57651,
    AppAbout = 57664,
    ToggleMode = 32922,
    FrameTool = 32834,
    TextPictureMode = 32854,
    PageForward = 32836,
    PageBack = 32837,
    FileOpenShared = 32941,
    FileSaveShared = 32942,
    TransferDocument = 32943,
    TransferWordlist = 32944,
    TransferPicture = 32947,
    ReloadWordlists = 32951,
    MergeWordlist = 32785,
    ReplaceWordlists = 32786,
    CreateEmptyWordlist = 32918,
    SaveSymbolOptions = 32874,
    RememberChoices = 32875,
    UseWordlistColours = 32923,
    TextOnTop = 32868,
    ShowTense = 32866,
    ShowPlurals = 32867,
    ShowGuides = 32962,
    PageClipping = 32921,
    ShowPrintArea = 32904,
    ColourView = 32935,
    ShowWordlists = 32788,
    Manual = 32925,
    FileLocations = 32945,
    SharingInformation = 32946,
    PrintInkjet = 32937,
    MarkSpellingErrors = 32857,
    SpellCheck = 32858,
    SpeakWord = 32872,
    SpeakSentence = 32873,
    Rotate = 32907,
    CopyCurrentPage = 32844,
    PastePage = 32845,
    StartPageNumbers = 32862,
    CopyFrameToPages = 32853,
    CreateMasterElement = 32861,
    AlignLeft = 32793,
    AlignCentre = 32794,
    AlignRight = 32795,
    FontColour = 32849,
    FitContent = 32852,
    Bold = 32796,
    Underline = 32797,
    Italic = 32798,
    Shadow = 32851,
    BringToFront = 32911,
    BringForward = 32912,
    SendBackward = 32913,
    SendToBack = 32914,
    Group = 32915,
    Ungroup = 32916,
    Rulers = 32876,
    ColoursPalette = 32855,
    Callouts = 32856,
    EditCustomDictionary = 32859,
    NewSuggestions = 32919,
    ButtonSetAdvanced = 32900,
    ButtonSetIntermediate = 32901,
    ButtonSetBasic = 32902,
    ButtonSetElementary = 32903,
    SmallButtons = 32864,
    Whiteboard = 32917,
};
}

class CCommandTable
{
public:
    // The menu while a document is open, in menu order, then the
    // shortcuts without a menu item.
    static const QList<SCommandItem>& DocumentMenu();
    // The menu while no document is open.
    static const QList<SCommandItem>& EmptyMenu();
    static const SCommandItem* Find(int id);
};
