/*
 * Builds small RIFF/WAVE images in memory and checks what WaveSamples takes out of them. Chunk
 * encodes one chunk, Riff puts the 12-byte file header before a run of them, and the table at the
 * end feeds each image, with its expected samples, to the one parameterised test. Malformed images
 * are expected to give an empty result.
 */
#include "media/wave_samples.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using zorp::media::WaveSamples;

QByteArray Chunk(const QByteArray &tag, const QByteArray &body, quint32 claimed) {
    QByteArray size(4, '\0');
    // The claimed size is written as given, so a case can lie about the length. The pad byte below
    // is not counted in it: "abc" claims 3 but takes 4 bytes after the 8-byte header.
    qToLittleEndian(claimed, size.data());
    QByteArray chunk = tag + size + body;
    if (body.size() % 2)
        chunk += '\0';
    return chunk;
}

QByteArray Chunk(const QByteArray &tag, const QByteArray &body) {
    return Chunk(tag, body, static_cast<quint32>(body.size()));
}

QByteArray Riff(const QByteArray &chunks) {
    // The RIFF size field stays zero, so the cases that expect samples also require the parser not
    // to rely on it.
    return "RIFF" + QByteArray(4, '\0') + "WAVE" + chunks;
}

struct ParseCase {
    const char *what;
    QByteArray wave;
    QByteArray samples;
};

class WaveSamplesTest : public testing::TestWithParam<ParseCase> {};

TEST_P(WaveSamplesTest, FindsTheDataChunkOrNothing) {
    EXPECT_EQ(WaveSamples(GetParam().wave), GetParam().samples) << GetParam().what;
}

const QByteArray kFmt = Chunk("fmt ", QByteArray(18, '\1'));

INSTANTIATE_TEST_SUITE_P(
    Waves, WaveSamplesTest,
    testing::Values(
        ParseCase{"after fmt and fact",
                  Riff(kFmt + Chunk("fact", "\4\0\0\0") + Chunk("data", "\x80\xff\0\x7f")),
                  "\x80\xff\0\x7f"},
        ParseCase{"after an odd-sized chunk and its pad",
                  Riff(Chunk("LIST", "abc") + Chunk("data", "xy")), "xy"},
        ParseCase{"data claiming more than the file", Riff(Chunk("data", "abcd", 1000)), "abcd"},
        ParseCase{"empty", QByteArray(), QByteArray()},
        ParseCase{"not RIFF", "RIFX" + QByteArray(4, '\0') + "WAVE" + Chunk("data", "ab"),
                  QByteArray()},
        ParseCase{"not WAVE", "RIFF" + QByteArray(4, '\0') + "AVI " + Chunk("data", "ab"),
                  QByteArray()},
        ParseCase{"no data chunk", Riff(kFmt), QByteArray()},
        ParseCase{"chunk running past the end",
                  Riff(Chunk("fmt ", "ab", 0xffffffff) + Chunk("data", "x")), QByteArray()},
        ParseCase{"cut inside a chunk header", Riff(kFmt).left(16), QByteArray()}));

} // namespace
