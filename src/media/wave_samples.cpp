/*
 * Finds the sample bytes of a wave file held in memory by walking its chunks after the 12-byte
 * header. The span version returns a view into its input, which must outlive it; the QByteArray
 * version copies what that view covers.
 */
#include "wave_samples.h"

#include <algorithm>
#include <cstring>

namespace zorp::media {

namespace {

bool HasTag(Samples bytes, std::size_t at, const char *tag) {
    return bytes.size() - at >= 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

std::uint32_t LittleEndian32(Samples bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

} // namespace

Samples WaveSamples(Samples wave) {
    if (wave.size() < 12 || !HasTag(wave, 0, "RIFF") || !HasTag(wave, 8, "WAVE"))
        return {};
    std::size_t at = 12;
    // `at` never passes the end, so this unsigned subtraction cannot wrap. A chunk is skipped only
    // if its size is below `left`, which leaves room for the pad byte: size 3 with 4 left moves on
    // by 4, exactly to the end.
    while (wave.size() - at >= 8) {
        const bool data = HasTag(wave, at, "data");
        const std::uint32_t size = LittleEndian32(wave, at + 4);
        at += 8;
        const std::size_t left = wave.size() - at;
        if (data)
            return wave.subspan(at, std::min<std::size_t>(size, left));
        if (size >= left)
            break;
        // Chunks are padded to an even size.
        at += size + (size % 2);
    }
    return {};
}

QByteArray WaveSamples(const QByteArray &wave) {
    const Samples samples =
        WaveSamples(Samples(reinterpret_cast<const std::uint8_t *>(wave.constData()), wave.size()));
    if (samples.empty())
        return {};
    return QByteArray(reinterpret_cast<const char *>(samples.data()),
                      static_cast<qsizetype>(samples.size()));
}

} // namespace zorp::media
