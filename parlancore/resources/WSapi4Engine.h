#pragma once
#include <QList>
#include <QString>
#include <QUuid>

class WSapi4Voice;

// One text-to-speech mode of an older-generation speech engine, as its
// enumerator describes it.
struct WSapi4ModeInfo
{
    QUuid engineId;
    QString manufacturer;
    QString product;
    QUuid modeId;
    QString modeName;
    quint16 languageId = 0;
    QString dialect;
    QString speaker;
    QString style;
};

// What the older-generation voices need of their engine: list its modes,
// open one on the default audio output, read and set its speed in its own
// units, take text and reset the audio. While a mode is open the engine
// reports progress to the voice it was opened for (textStarted,
// wordPosition, audioStopped). No such engine exists on this platform: the
// enumerator runs without one and finds nothing; other engines (and tests)
// plug in here.
class WSapi4Engine
{
public:
    virtual ~WSapi4Engine() = default;

    // The installed modes; false with an error when the engine is missing.
    virtual bool modes(QList<WSapi4ModeInfo>* found, QString* error) = 0;
    virtual bool open(const WSapi4ModeInfo& mode, WSapi4Voice* voice, QString* error) = 0;
    virtual void close() = 0;
    virtual bool speedGet(quint32* speed) = 0;
    virtual bool speedSet(quint32 speed) = 0;
    // Text for speaking; withWordPositions false asks only for the end.
    virtual bool textData(const QString& text, bool withWordPositions, QString* error) = 0;
    virtual bool audioReset(QString* error) = 0;
};
