#include "wave_samples.h"

#include <QtEndian>

namespace zorp::media {

QByteArray WaveSamples(const QByteArray &wave) {
    if (wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE")
        return {};
    qsizetype at = 12;
    while (wave.size() - at >= 8) {
        const QByteArray tag = wave.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(wave.constData() + at + 4);
        at += 8;
        const qsizetype left = wave.size() - at;
        if (tag == "data")
            return wave.mid(at, qMin<qint64>(size, left));
        if (size >= static_cast<quint64>(left))
            break;
        // Chunks are padded to an even size.
        at += static_cast<qsizetype>(size) + (size % 2);
    }
    return {};
}

} // namespace zorp::media
