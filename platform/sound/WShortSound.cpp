/*
 * Plays one short WAVE sound at a time through a Qt audio sink, without blocking. play() reads the
 * file into one process-wide state, cuts off the sound before it and starts a sink over a buffer;
 * the sink's later state changes free both. The parsed file stays cached, so repeating a path
 * skips the disk.
 */
#include "WShortSound.h"
#include "WWaveFile.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>

namespace {

struct ShortSoundState
{
    WShortSound::Output output = WShortSound::DefaultOutput;
    QString lastError;
    // The file read last: a click is played again and again.
    QString path;
    WWaveFile wave;
    QAudioSink* sink = nullptr;
    QBuffer* buffer = nullptr;

    static ShortSoundState& instance()
    {
        static ShortSoundState state;
        return state;
    }

    void stop()
    {
        // The sink is disconnected before it is stopped, or its state change would run this
        // function again through the handler set in play(). Deletion is deferred because that
        // handler may be the caller.
        if (sink) {
            sink->disconnect();
            sink->stop();
            sink->deleteLater();
            sink = nullptr;
        }
        if (buffer) {
            buffer->deleteLater();
            buffer = nullptr;
        }
    }

    bool fail(const QString& why)
    {
        lastError = why;
        return false;
    }
};

QString shortSoundText(const char* text)
{
    return QCoreApplication::translate("WShortSound", text);
}

} // namespace

void WShortSound::setOutput(Output output)
{
    ShortSoundState& s = ShortSoundState::instance();
    s.stop();
    s.output = output;
}

QString WShortSound::lastError()
{
    return ShortSoundState::instance().lastError;
}

bool WShortSound::play(const QString& path)
{
    ShortSoundState& s = ShortSoundState::instance();
    if (path.isEmpty())
        return s.fail(shortSoundText("No sound file is given."));
    if (path != s.path) {
        // The remembered path is dropped first and set again only after a good read, so a failed
        // file is read anew next time.
        s.path.clear();
        s.wave = WWaveFile();
        QString error;
        if (!s.wave.read(path, &error))
            return s.fail(error);
        s.path = path;
    }
    // Reached only with a readable file: an empty path or a failed read leaves the sound now
    // playing alone.
    s.stop();
    if (s.output == NullOutput) {
        s.lastError.clear();
        return true;
    }
    const QAudioDevice device = s.output == AbsentOutput ? QAudioDevice() : QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return s.fail(shortSoundText("No audio output device is available to play \"%1\".").arg(path));
    s.buffer = new QBuffer;
    s.buffer->setData(s.wave.data);
    s.buffer->open(QIODevice::ReadOnly);
    s.sink = new QAudioSink(device, s.wave.format);
    s.sink->start(s.buffer);
    if (s.sink->error() != QAudio::NoError) {
        s.stop();
        return s.fail(shortSoundText("The audio device could not be opened to play \"%1\".").arg(path));
    }
    // The sound has played out: its device is given back.
    QObject::connect(s.sink, &QAudioSink::stateChanged, s.sink, [](QAudio::State state) {
        if (state == QAudio::IdleState || state == QAudio::StoppedState)
            ShortSoundState::instance().stop();
    });
    s.lastError.clear();
    return true;
}
