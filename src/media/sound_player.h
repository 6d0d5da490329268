#pragma once

#include "game/effects.h"

#include <QObject>
#include <memory>

namespace zorp::media {

// Plays the built-in sounds; all four are decoded up front so a request starts at once.
// Without an audio device a request is silence.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(QObject *parent = nullptr);
    ~SoundPlayer() override;
    void Play(Sound sound);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace zorp::media
