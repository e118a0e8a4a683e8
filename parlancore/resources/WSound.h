#pragma once
#include <QObject>
#include <QString>

// Plays one recorded sound file, WAVE or MP3, asynchronously. The process
// has one playback slot shared by every sound: while one file plays,
// another cannot start (its play fails and says so). When playback ends,
// every sound object hears it and reports isPlaying(false), not only the one
// that played.
//
// A play that cannot start (file missing or of another kind, unreadable
// data, no audio output, the slot taken) clears the playing flag, emits
// isPlaying(false) and leaves the reason in lastError.
class WSound : public QObject
{
    Q_OBJECT
public:
    // Where sound goes: the default device, nowhere (played silently with
    // its true length; for machines and tests without audio), or a missing
    // device (every play fails, as on a machine without one).
    enum Output { DefaultOutput, NullOutput, AbsentOutput };

    explicit WSound(QObject* parent = nullptr);
    WSound(const QString& fileName, QObject* parent = nullptr);
    ~WSound() override;

    void setFilename(const QString& fileName) { m_fileName = fileName; }
    QString fileName() const { return m_fileName; }
    // A file named ".wav" or ".mp3" (any case) that exists.
    bool playable() const;
    QString lastError() const { return m_lastError; }

    static void setOutput(Output output);
    static Output output();
    // True while the shared slot holds a playback.
    static bool slotBusy();

public slots:
    bool isFinished() const { return !m_playing; }
    void play();
    void stop();

signals:
    void isPlaying(bool playing);

private slots:
    void finishedPlaying();

private:
    friend struct WSoundSlot;
    void fail(const QString& error);

    QString m_fileName;
    bool m_playing = false;
    QString m_lastError;
};
