// Plays one sound file; see SoundPlayer.h.
#include "qt/SoundPlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>

#include <algorithm>

namespace tavrell::qt {

// owner_ is a QPointer: once the owner is destroyed it reads null and play does nothing.
SoundPlayer::SoundPlayer(QString file, QObject& owner) : file_(std::move(file)), owner_(&owner) {}

SoundPlayer::~SoundPlayer() {
    // A QPointer is null if its object already went with the owner, and deleting null does
    // nothing. The player is deleted before the output it uses.
    delete effect_.data();
    delete player_.data();
    delete output_.data();
}

// The extension alone decides, in any case; every other file goes to QMediaPlayer.
bool SoundPlayer::isWave() const { return file_.endsWith(QStringLiteral(".wav"), Qt::CaseInsensitive); }

void SoundPlayer::play(int volumePercent) {
    if (broken_ || !owner_) return;
    if (QMediaDevices::defaultAudioOutput().isNull()) return;
    // 150 becomes 1.0 and 37 becomes 0.37.
    const float volume = static_cast<float>(std::clamp(volumePercent, 0, 100)) / 100.0f;
    if (isWave()) playWave(volume);
    else playCompressed(volume);
}

void SoundPlayer::playWave(float volume) {
    if (!effect_) {
        effect_ = new QSoundEffect(owner_);
        QObject::connect(effect_, &QSoundEffect::statusChanged, effect_, [this] {
            if (effect_ && effect_->status() == QSoundEffect::Error) broken_ = true;
        });
        effect_->setSource(QUrl::fromLocalFile(file_));
    }
    effect_->setVolume(volume);
    // Stopping first makes a sound that is still playing start again from its beginning.
    effect_->stop();
    effect_->play();
}

void SoundPlayer::playCompressed(float volume) {
    if (!player_) {
        output_ = new QAudioOutput(owner_);
        player_ = new QMediaPlayer(owner_);
        player_->setAudioOutput(output_);
        QObject::connect(player_, &QMediaPlayer::errorOccurred, player_, [this] {
            broken_ = true;
            if (player_) player_->stop();
        });
        player_->setSource(QUrl::fromLocalFile(file_));
    }
    output_->setVolume(volume);
    // Rewinding makes each play start from the beginning, even after an earlier play ended.
    player_->setPosition(0);
    player_->play();
}

}  // namespace tavrell::qt
