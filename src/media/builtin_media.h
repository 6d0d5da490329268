#pragma once

#include "game/controls.h"
#include "game/effects.h"

#include <QByteArray>
#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace zorp::media {

// The standard pictures, decoded from the GIF files built into the program.
QPixmap ColumnPicture();
QPixmap HandlePicture();
// The loudspeaker that the four sound holders show.
QPixmap LoudspeakerPicture();

// One cursor object per picture for the whole run; the hot spot is the centre.
const QCursor &Cursor(CursorPicture picture);
// The red turn cursor's icon file, used as the window icon.
QIcon WindowIcon();

// The built-in RIFF WAVE file of a sound, as stored.
QByteArray SoundWave(Sound sound);

} // namespace zorp::media
