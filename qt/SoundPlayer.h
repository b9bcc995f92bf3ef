// Plays one sound file: QSoundEffect for WAV, QMediaPlayer with a
// QAudioOutput for MP3. Kept in tk::Sound::native().
//
// The Qt objects are made at the first play, and only when the machine has
// an audio output: without a sound card nothing is made and nothing waits
// (Qt's audio back end may say once that it found no sound server). A sound
// that fails once stays silent from then on, so a broken file or device does
// not complain at every card dealt.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QAudioOutput;
class QMediaPlayer;
class QSoundEffect;

namespace tavrell::qt {

class SoundPlayer final {
public:
    // The Qt objects are children of `owner` (the platform's), so they go
    // with the platform even when the game holds the sound longer.
    SoundPlayer(QString file, QObject& owner);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Starts the sound at `volumePercent` and returns at once.
    void play(int volumePercent);

private:
    bool isWave() const;
    void playWave(float volume);
    void playCompressed(float volume);

    QString file_;
    QPointer<QObject> owner_;
    bool broken_ = false;
    QPointer<QSoundEffect> effect_;
    QPointer<QMediaPlayer> player_;
    QPointer<QAudioOutput> output_;
};

}  // namespace tavrell::qt
