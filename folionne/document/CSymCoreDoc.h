#pragma once
#include "CAppContext.h"
#include "CLogFont.h"
#include "CRect.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class CArchive;
class CGuide;
class CInstructions;
class CPicsWord;
class CSubDocument;
class CWordlist;
class CWordlists;

// A picture file that travels inside the document.
struct CEmbeddedFile {
    int m_nLength = -1;        // -1 while the bytes are only in the source file
    QString m_strSourcePath;
    QString m_strStoredName;   // "ref" + number + "\" + file name
    qint64 m_nOffset = -1;     // of the bytes in "ref0.tmp"; -1 for a file on disk
    int m_nReserved = 0;
    QString m_strOldName;
    int m_nIndex = 0;
};

// The printer's page as the page set-up reads it.
struct CPageSetupInfo {
    int left = 720, top = 720, right = 720, bottom = 720;
    int unprintableLeft = 400, unprintableTop = 400, unprintableRight = 400, unprintableBottom = 400;
    int paperWidth = 11880, paperHeight = 16776;
    int printableWidth = 10440, printableHeight = 15336;
    double paperWidthInches = 8.25, paperHeightInches = 11.65;
    int physWidth = -1, physHeight = -1;
    int orientation = 1;
    int paperCode = 9;
    int resolutionX = 0, resolutionY = 0;
};

// What the document asks of the person through the program's windows.
class CDocumentUi
{
public:
    virtual ~CDocumentUi() = default;
    // A file name chosen in the save dialog, empty when cancelled.
    virtual QString AskSaveFileName(const QString& startFolder) = 0;
    // 2 Cancel, 7 No, any other value Yes.
    virtual int AskSaveChanges(const QString& text) = 0;
    virtual void ShowMessage(const QString& text) = 0;
    // The page set-up a new document takes from the printer: the record is
    // filled in, its margins kept. Without a program nothing changes.
    virtual void NewDocumentPageSetup(CPageSetupInfo* /*record*/) {}
};

// A page document: page set-up, the main subdocument holding every frame of
// every page, the font table, undo snapshots, carried picture files, the
// document's wordlists and the view options that travel with it. Saved as
// a .fnk archive.
class CSymCoreDoc : public CDocumentContext
{
public:
    CSymCoreDoc();
    ~CSymCoreDoc() override;

    bool OnNewDocument();
    void SetPageSetup(const CPageSetupInfo& info);
    void ApplyPageSetup();
    void ComputePageBreaks();
    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    // The archive.
    void Serialize(CArchive& ar);
    void BuildFontTable();
    QString MakeStoredPicturePath(const QString& reference, CPicsWord* word);
    const CEmbeddedFile* FindEmbeddedFile(const QList<CEmbeddedFile>& list, const QString& p) const;
    // A picture file the person placed in the document (inserted, pasted or
    // dropped): only such files, the document's own carried pictures and
    // pictures of the person's own picture folders travel with a save.
    void RegisterPlacedPicture(const QString& path);

    // Opening and saving.
    bool ReadFromFile(const QString& path, QString* error = nullptr);
    bool ReadFromBytes(const QByteArray& bytes, QString* error = nullptr);
    QByteArray ToBytes();
    bool OnSaveDocument(const QString& path, QString* error = nullptr);
    bool OnFileSave();
    bool OnFileSaveAs();
    bool OnFileSaveShared();
    // True when the document may close: unchanged, the person said No, or
    // the save they asked for succeeded.
    bool SaveModified();
    void StoreSettings();
    bool AutoSave(const QString& path);

    // Undo.
    int SaveUndoState();
    int Undo();
    int Redo();

    // Commands.
    bool ApplyRememberedChoice(CPicsWord* word, const QString& text);
    void OnSaveSymbolOptions();
    // The minimum cell size test of the table commands: true when a cell
    // side is large enough; otherwise fittingRadius receives the corner
    // radius that would fit, negative when none does.
    static bool CellSideLargeEnough(int side, int radius, int space, int border, int thickness, int* fittingRadius);

    // CDocumentContext.
    bool ColourPictures() const override { return m_bColourPictures != 0; }
    QString EmbedFolder() const override { return m_strEmbedFolder; }
    QString CarriedPictureFile(const QString& reference) override;

    static void SetUi(CDocumentUi* ui);
    static CDocumentUi* Ui();

    QString m_strPathName;
    QString m_strTitle;
    bool m_bModified = false;

    CSubDocument* m_pMainSubDoc = nullptr;
    QStringList m_wordlistFiles;
    std::unique_ptr<CWordlist> m_pWordlist;
    std::unique_ptr<CWordlist> m_pDocLookupList;
    std::unique_ptr<CWordlist> m_pDocWordlist;
    std::unique_ptr<CWordlist> m_pChoiceList;
    QList<CInstructions*> m_settings;
    QString m_strImportGraphicPath;
    int m_nLeftMargin = 720, m_nTopMargin = 720, m_nRightMargin = 720, m_nBottomMargin = 720;
    int m_nMinMargin = 0;
    int m_nPrnTopOffset = 0, m_nPrnRightOffset = 0, m_nPrnBottomOffset = 0;
    int m_nPrintableWidth = 10440, m_nPrintableHeight = 14870;
    int m_nPaperWidth = 11880, m_nPaperHeight = 16310;
    int m_nDocHeight = 16310;
    int m_nContentWidth = 0;
    double m_dPaperWidthInches = 0, m_dPaperHeightInches = 0;
    int m_nPageHeight = 0;
    int m_nLayoutWidth = 0, m_nLayoutHeight = 0;
    int m_nPaperSize = 9;
    int m_nOrientation = 1;
    int m_nPhysWidthPx = -1, m_nPhysHeightPx = -1;
    QList<int> m_pageTops;
    QList<CFontEntry> m_fontTable;
    int m_nPageCount = 1;
    int m_nDocValue1 = 1;
    int m_nPageNumberOffset = 0;
    int m_nNextMasterId = 0;
    QList<CSubDocument*> m_undoList;
    int m_nUndoPos = 0;
    int m_bUndoSaved = 0;
    int m_nDocValue3 = 1;
    QList<CEmbeddedFile> m_embeddedFiles;
    QList<CEmbeddedFile> m_newEmbeddedFiles;
    int m_nEmbeddedCount = 0;
    int m_bSkipEmbedded = 0;
    QString m_strEmbedFolder;
    QString m_strRotatedFolder;
    int m_nNextRotatedNo = 0;
    int m_nRotatedCount = 0;
    int m_bTablePending = 0;
    int m_nDocValue5 = 0;
    int m_bColourPictures = 1;
    int m_bShowGuides = 1;
    int m_bTextOnTop = 0, m_bShowPlurals = 1, m_bShowTense = 1;
    int m_nDocValue6 = 0, m_nDocValue7 = 0;
    int m_nReserved[16] = {};
    QString m_strDocText[20];
    CRect m_rcDoc[4];
    int m_nTableColumns = -1, m_nTableRows = -1;
    int m_nDocValue10 = 0;
    QString m_strDocId;
    // The skin tone stored with the document and read back.
    int m_nSkinTone = 1;

    // The guides and current page of the page view (kept here until the
    // view takes them; stored by the document).
    QList<CGuide*> m_guides;
    int m_nCurrentPage = 1;

private:
    void serializeStore(CArchive& ar, const QStringList& rotated, QList<QByteArray>* carriedBytes);
    void serializeLoad(CArchive& ar);
    // The pieces of the record serializeLoad reads, in their order.
    void readPageSetup(CArchive& ar);
    void readFontTable(CArchive& ar);
    void readMainTextAndGuides(CArchive& ar);
    void readDocumentWordlist(CArchive& ar);
    void readCarriedPictures(CArchive& ar);
    void readRotatedPictures(CArchive& ar);
    void bringReferencesInLine();
    QStringList listRotatedPictures() const;
    bool carriable(const QString& fullPath) const;
    QByteArray carriedBytes(const CEmbeddedFile& record) const;
    void restoreSnapshot(int index);
    QString docFolder() const;

    QSet<QString> m_placedPictures;
    // The full path each rotated picture was stored with, by file name, so
    // that a document saved again unchanged keeps its bytes.
    QHash<QString, QString> m_rotatedStoredPaths;
    QSet<QString> m_unreadable;
    // The page layout size as read, kept so that a document saved without
    // changing it writes the same number (a damaged, negative one does not
    // come back from its width and height).
    qint32 m_nLayoutAsRead = 0;
    int m_nLayoutWidthAsRead = -1, m_nLayoutHeightAsRead = -1;
    QString m_strRef0Store;
};
