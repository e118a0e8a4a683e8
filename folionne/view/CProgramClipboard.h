#pragma once
#include "CLogFont.h"

#include <QByteArray>
#include <QList>
#include <QString>

class CFrame;

// The program's own clipboard, one for the whole run: the frames last
// copied or cut (copies, owned here, each with the top of the page it was
// on), the document they came from, and the plain text last put on the
// system clipboard. The system clipboard carries a mark of the program's
// frames under a private type, so a later paste knows whether it still
// holds them or something another program put there since.
class CProgramClipboard
{
public:
    static CProgramClipboard& Instance();
    ~CProgramClipboard();

    // Takes the copies; the previous ones are deleted.
    void SetFrames(const QList<CFrame*>& frames, const QList<int>& pageTops, const QString& sourceDocId);
    void ClearFrames();
    bool HasFrames() const { return !m_frames.isEmpty(); }
    const QList<CFrame*>& Frames() const { return m_frames; }
    const QList<int>& PageTops() const { return m_pageTops; }
    const QString& SourceDocId() const { return m_sourceDocId; }

    // The mark put on the system clipboard with the frames: the program's
    // process and the number of the copy.
    QByteArray Mark() const { return m_mark; }
    static const char* FramesMimeType();

    QString m_strClipText;
    // The same text piece by piece with the format of the run it came
    // from (a paragraph's end is a piece without a format): pasted back
    // while the system clipboard still holds this text, it keeps its fonts
    // and colours.
    struct StyledPiece {
        QString text;
        bool styled = false;
        CLogFont font;
        int colour = 0;
        int shadow = 0;
    };
    QList<StyledPiece> m_styledText;

private:
    QList<CFrame*> m_frames;
    QList<int> m_pageTops;
    QString m_sourceDocId;
    QByteArray m_mark;
    quint64 m_nCopies = 0;
};
