/*
 * Starts sound files and reports their end through one static slot that holds the sink, player or
 * timer in use. A start checks the file, the slot and the output in that order, then feeds a WAVE
 * file to an audio sink or an MP3 file to a media player; with NullOutput a timer stands in for
 * either. The end of playback reaches the slot as a signal, and the slot frees itself before it
 * tells the sounds. Nothing here takes a lock, so all of it has to run on one thread.
 */
#include "WSound.h"
#include "WWaveFile.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QAudioSink>
#include <QBuffer>
#include <QFileInfo>
#include <QList>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QTimer>
#include <QUrl>

// The process-wide playback slot: at most one file plays at a time.
struct WSoundSlot
{
    QList<WSound*> sounds; // every live sound object hears the end
    WSound::Output output = WSound::DefaultOutput;
    // Turns null by itself when the sound that started the playback is destroyed, so the handlers
    // test it before use.
    QPointer<WSound> owner;
    QAudioSink* sink = nullptr;
    QBuffer* buffer = nullptr;
    QMediaPlayer* player = nullptr;
    QAudioOutput* audioOutput = nullptr;
    QTimer* silent = nullptr; // plays into nothing
    // Kept apart from owner, because a playback outlives its sound object and the slot must still
    // count as taken.
    bool busy = false;

    static WSoundSlot& instance()
    {
        static WSoundSlot slot;
        return slot;
    }

    // Frees the slot without telling any sound. It also clears up a start that failed halfway, so
    // each pointer is tested on its own.
    void release()
    {
        busy = false;
        owner = nullptr;
        if (sink) {
            // Disconnected first, since stop changes the state and would otherwise run the
            // stateChanged handler from in here.
            sink->disconnect();
            sink->stop();
            // This can run inside a signal of the object being dropped, so its deletion waits for
            // the event loop.
            sink->deleteLater();
            sink = nullptr;
        }
        if (buffer) {
            buffer->deleteLater();
            buffer = nullptr;
        }
        if (player) {
            player->disconnect();
            player->stop();
            player->deleteLater();
            player = nullptr;
        }
        if (audioOutput) {
            audioOutput->deleteLater();
            audioOutput = nullptr;
        }
        if (silent) {
            silent->stop();
            silent->deleteLater();
            silent = nullptr;
        }
    }

    // Playback is over: the slot is free and every sound hears it.
    void ended()
    {
        release();
        // Looping over a copy, because a listener of isPlaying may create or delete sounds and so
        // change the list.
        const QList<WSound*> all = sounds;
        for (WSound* s : all) {
            // Skips a sound that an earlier listener in this loop has deleted.
            if (sounds.contains(s))
                s->finishedPlaying();
        }
    }

    // Playback broke after it had started: the player says why.
    void broke(const QString& error)
    {
        // The reason is stored before ended emits isPlaying(false), so a listener can already read
        // it from lastError.
        if (owner)
            owner->m_lastError = error;
        ended();
    }
};

WSound::WSound(QObject* parent)
    : QObject(parent)
{
    WSoundSlot::instance().sounds << this;
}

WSound::WSound(const QString& fileName, QObject* parent)
    : QObject(parent), m_fileName(fileName)
{
    WSoundSlot::instance().sounds << this;
}

WSound::~WSound()
{
    // A playback under way goes on; the slot frees itself when it ends.
    WSoundSlot::instance().sounds.removeAll(this);
}

// Read when a play starts; a playback under way keeps the output it began with.
void WSound::setOutput(Output output)
{
    WSoundSlot::instance().output = output;
}

WSound::Output WSound::output()
{
    return WSoundSlot::instance().output;
}

bool WSound::slotBusy()
{
    return WSoundSlot::instance().busy;
}

// Only the part after the last dot counts: an existing "a.b.WAV" is playable, "wav" without a dot
// is not.
bool WSound::playable() const
{
    const QFileInfo info(m_fileName);
    if (m_fileName.isEmpty())
        return false;
    const QString suffix = info.suffix();
    return (suffix.compare(QLatin1String("wav"), Qt::CaseInsensitive) == 0
            || suffix.compare(QLatin1String("mp3"), Qt::CaseInsensitive) == 0)
           && info.exists();
}

// The signal goes out last, so a listener finds the reason and the cleared flag in place.
void WSound::fail(const QString& error)
{
    m_lastError = error;
    m_playing = false;
    emit isPlaying(false);
}

void WSound::play()
{
    if (!playable()) {
        // An existing "notes.txt" gets the message about the kind of file, a missing "a.wav" the
        // one about existence.
        fail(m_fileName.isEmpty() ? tr("No sound file is given.")
                                  : (QFileInfo::exists(m_fileName)
                                         ? tr("The sound \"%1\" is neither a WAVE nor an MP3 file.").arg(m_fileName)
                                         : tr("The sound \"%1\" does not exist.").arg(m_fileName)));
        return;
    }
    // Playing a sound again while it runs is ignored, without the failure that the busy slot would
    // report.
    if (m_playing)
        return;
    WSoundSlot& slot = WSoundSlot::instance();
    if (slot.busy) {
        fail(tr("Another sound is playing: \"%1\" cannot start.").arg(m_fileName));
        return;
    }
    // NullOutput passes this test on a machine without a device, as it never opens one.
    if (slot.output == AbsentOutput
        || (slot.output == DefaultOutput && QMediaDevices::defaultAudioOutput().isNull())) {
        fail(tr("No audio output device is available to play \"%1\".").arg(m_fileName));
        return;
    }

    // The suffix can only be wav or mp3 after playable, so whatever is not wav goes to the media
    // player.
    const bool wave = QFileInfo(m_fileName).suffix().contains(QLatin1String("wav"), Qt::CaseInsensitive);
    m_lastError.clear();
    if (wave) {
        WWaveFile data;
        QString error;
        if (!data.read(m_fileName, &error)) {
            fail(error);
            return;
        }
        if (slot.output == NullOutput) {
            const int ms = data.milliseconds();
            slot.silent = new QTimer;
            slot.silent->setSingleShot(true);
            QObject::connect(slot.silent, &QTimer::timeout, slot.silent, [] { WSoundSlot::instance().ended(); });
            slot.silent->start(ms);
        } else {
            const QAudioDevice device = QMediaDevices::defaultAudioOutput();
            slot.buffer = new QBuffer;
            // The buffer keeps its own hold on the samples, which must outlast the local WWaveFile
            // while the sink reads them.
            slot.buffer->setData(data.data);
            slot.buffer->open(QIODevice::ReadOnly);
            slot.sink = new QAudioSink(device, data.format);
            slot.sink->start(slot.buffer);
            // Checked before stateChanged is connected and before busy is set, so a device that
            // does not open is reported by fail alone and leaves the slot free.
            if (slot.sink->error() != QAudio::NoError) {
                slot.release();
                fail(tr("The audio device could not be opened to play \"%1\".").arg(m_fileName));
                return;
            }
            QObject::connect(slot.sink, &QAudioSink::stateChanged, slot.sink, [](QAudio::State state) {
                WSoundSlot& s = WSoundSlot::instance();
                if (!s.sink)
                    return;
                // The sink goes idle when the buffer has no more samples, which is the normal end
                // of a WAVE file.
                if (state == QAudio::IdleState)
                    s.ended();
                else if (state == QAudio::StoppedState && s.sink->error() != QAudio::NoError)
                    s.broke(WSound::tr("The audio device failed while playing."));
            });
        }
    } else {
        if (slot.output == NullOutput) {
            // Without decoding there is no length to honour: a short silence.
            slot.silent = new QTimer;
            slot.silent->setSingleShot(true);
            QObject::connect(slot.silent, &QTimer::timeout, slot.silent, [] { WSoundSlot::instance().ended(); });
            slot.silent->start(10);
        } else {
            slot.player = new QMediaPlayer;
            slot.audioOutput = new QAudioOutput;
            slot.player->setAudioOutput(slot.audioOutput);
            QObject::connect(slot.player, &QMediaPlayer::errorOccurred, slot.player,
                             [](QMediaPlayer::Error, const QString& text) {
                                 WSoundSlot& s = WSoundSlot::instance();
                                 // Copied before release, which clears the slot's owner. Release
                                 // also disconnects the player, so a later InvalidMedia from it
                                 // cannot report the same failure twice.
                                 QPointer<WSound> owner = s.owner;
                                 const QString why = WSound::tr("The sound could not be played: %1").arg(text);
                                 s.release();
                                 // The open failed: say so, instead of
                                 // leaving the sound "playing".
                                 if (owner)
                                     owner->fail(why);
                             });
            QObject::connect(slot.player, &QMediaPlayer::mediaStatusChanged, slot.player,
                             [](QMediaPlayer::MediaStatus status) {
                                 WSoundSlot& s = WSoundSlot::instance();
                                 if (status == QMediaPlayer::EndOfMedia) {
                                     s.ended();
                                 } else if (status == QMediaPlayer::InvalidMedia) {
                                     QPointer<WSound> owner = s.owner;
                                     s.release();
                                     if (owner)
                                         owner->fail(WSound::tr("The sound is not a playable MP3 file."));
                                 }
                             });
            // A file URL needs the full path, so a relative name is resolved against the working
            // directory.
            slot.player->setSource(QUrl::fromLocalFile(QFileInfo(m_fileName).absoluteFilePath()));
            slot.player->play();
        }
    }
    // Reached only when no start path has returned early. No isPlaying(true) is emitted: the
    // signal is sent only with false.
    slot.busy = true;
    slot.owner = this;
    m_playing = true;
}

// Ends whatever holds the slot, even a playback that another sound object started.
void WSound::stop()
{
    WSoundSlot& slot = WSoundSlot::instance();
    if (slot.busy) {
        slot.ended();
        if (!slot.sounds.contains(this))
            finishedPlaying();
        return;
    }
    // With the slot free there is nothing to end, but the caller still gets its isPlaying(false).
    finishedPlaying();
}

void WSound::finishedPlaying()
{
    m_playing = false;
    emit isPlaying(false);
}

// The meta-object code of this class, compiled with it.
#include "moc_WSound.cpp"
