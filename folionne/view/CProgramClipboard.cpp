/*
 * Owns the copied frames for the whole run and gives each copy a new mark.
 */
#include "CProgramClipboard.h"

#include "CFrame.h"

#include <QCoreApplication>

CProgramClipboard& CProgramClipboard::Instance()
{
    static CProgramClipboard clipboard;
    return clipboard;
}

CProgramClipboard::~CProgramClipboard()
{
    ClearFrames();
}

const char* CProgramClipboard::FramesMimeType()
{
    return "application/x-folionne-frames";
}

void CProgramClipboard::SetFrames(const QList<CFrame*>& frames, const QList<int>& pageTops,
                                  const QString& sourceDocId)
{
    // Deletes the frames held so far, so the new list must not contain any of them.
    ClearFrames();
    m_frames = frames;
    m_pageTops = pageTops;
    m_sourceDocId = sourceDocId;
    // Not reset by ClearFrames, so a mark never repeats within the run; the process number tells
    // running programs apart. The third copy of process 4711 gets "4711:3".
    ++m_nCopies;
    m_mark = QByteArray::number(QCoreApplication::applicationPid()) + ':' + QByteArray::number(m_nCopies);
}

void CProgramClipboard::ClearFrames()
{
    qDeleteAll(m_frames);
    m_frames.clear();
    m_pageTops.clear();
    m_sourceDocId.clear();
    m_mark.clear();
}
