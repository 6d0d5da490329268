#pragma once

#include "sound/sound_output.h"

#include <QByteArray>

namespace zorp::media {

using sound::Samples;

// The sample bytes of a RIFF WAVE file's "data" chunk, or nothing when the bytes are not a
// wave file; a chunk that claims more than the file holds is cut at the file's end.
Samples WaveSamples(Samples wave);
// The same, copied out.
QByteArray WaveSamples(const QByteArray &wave);

} // namespace zorp::media
