/*
 * Checks the sound files first by their header fields and then by how loud they are at chosen
 * moments. Peak turns a span of seconds into a range of samples after the 58-byte header and gives
 * the largest distance from the silent value 128; LoudWindows repeats that over short steps. The
 * tables kSounds and kMoments feed the parameterised tests, and the last tests follow the course
 * of single sounds.
 */
#include "media_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr double kRate = 44100.0;

struct SoundCase {
    const char *file;
    std::uint32_t samples;
};

const SoundCase kSounds[] = {
    {"start.wav", 191520}, {"move.wav", 13568}, {"slide.wav", 16960}, {"rinkel.wav", 60120}};

class WaveFileTest : public testing::TestWithParam<SoundCase> {};

TEST_P(WaveFileTest, HeaderIsByteExact) {
    const auto bytes = ReadMedia(GetParam().file);
    const std::uint32_t n = GetParam().samples;
    // The header is 12 bytes for RIFF and WAVE, 26 for the format, 12 for the fact chunk and 8
    // before the data, 58 in all. This also stops a short file before Tag, which does not check
    // its range.
    ASSERT_EQ(bytes.size(), 58u + n);
    EXPECT_EQ(Tag(bytes, 0), "RIFF");
    // Leaves out the first 8 bytes: 58 + n - 8.
    EXPECT_EQ(Le32(bytes, 4), 50u + n);
    EXPECT_EQ(Tag(bytes, 8), "WAVE");
    EXPECT_EQ(Tag(bytes, 12), "fmt ");
    EXPECT_EQ(Le32(bytes, 16), 18u);
    EXPECT_EQ(Le16(bytes, 20), 1u) << "PCM";
    EXPECT_EQ(Le16(bytes, 22), 1u) << "channels";
    EXPECT_EQ(Le32(bytes, 24), 44100u);
    EXPECT_EQ(Le32(bytes, 28), 44100u) << "bytes per second";
    EXPECT_EQ(Le16(bytes, 32), 1u) << "block alignment";
    EXPECT_EQ(Le16(bytes, 34), 8u) << "bits per sample";
    EXPECT_EQ(Le16(bytes, 36), 0u) << "extra size";
    EXPECT_EQ(Tag(bytes, 38), "fact");
    EXPECT_EQ(Le32(bytes, 42), 4u);
    EXPECT_EQ(Le32(bytes, 46), n);
    EXPECT_EQ(Tag(bytes, 50), "data");
    EXPECT_EQ(Le32(bytes, 54), n);
}

TEST_P(WaveFileTest, ReachesFullLoudness) {
    const auto bytes = ReadMedia(GetParam().file);
    // With no samples minmax_element would give end(), which may not be read.
    ASSERT_GT(bytes.size(), 58u);
    const auto [low, high] = std::minmax_element(bytes.begin() + 58, bytes.end());
    // Either side will do: 4 is 124 from silence and 251 is 123.
    EXPECT_TRUE(*low <= 4 || *high >= 251) << int(*low) << ".." << int(*high);
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, WaveFileTest, testing::ValuesIn(kSounds), [](const auto &info) {
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
});

// The loudest distance from silence between two moments, in seconds.
int Peak(const std::vector<std::uint8_t> &wave, double from, double to) {
    // One sample is one byte, so 0.115 s starts 5071 bytes after the header.
    const auto first = 58 + static_cast<std::size_t>(from * kRate);
    // A `to` beyond the sound is cut to its end, and a span wholly beyond it gives 0.
    const auto last = std::min(wave.size(), 58 + static_cast<std::size_t>(to * kRate));
    int peak = 0;
    for (std::size_t i = first; i < last; ++i)
        peak = std::max(peak, std::abs(wave[i] - 128));
    return peak;
}

// How many of the windows of `step` seconds between two moments reach `level`.
int LoudWindows(const std::vector<std::uint8_t> &wave, double from, double to, double step,
                int level) {
    int count = 0;
    // The last window may reach past `to`: 0 to 0.3 in steps of 0.04 makes eight, the last ending
    // at 0.32. A knock across a boundary can count in both windows.
    for (double t = from; t < to; t += step)
        count += Peak(wave, t, t + step) >= level;
    return count;
}

constexpr double kEnd = 10.0; // past the end of every sound

struct Moment {
    const char *file;
    const char *what;
    double from;
    double to;
    int atLeast;
    int atMost;
};

// An `atMost` of 0 demands exact silence. The 0.2077 for move.wav is its length, 13568 / 44100 =
// 0.3077 s, less 0.1.
const Moment kMoments[] = {
    {"move.wav", "rattle before the knock", 0.0, 0.11, 10, 100},
    {"move.wav", "sharp knock at 0.12 s", 0.115, 0.13, 120, 127},
    {"move.wav", "dying away by 0.2 s", 0.19, 0.2, 0, 10},
    {"move.wav", "last 0.1 s silent", 0.2077, kEnd, 0, 0},
    {"slide.wav", "faint scraping", 0.0, 0.12, 3, 40},
    {"slide.wav", "light tick at 0.13 s", 0.125, 0.14, 41, 110},
    {"slide.wav", "loud knock", 0.16, 0.19, 120, 127},
    {"slide.wav", "silence after 0.22 s", 0.22, kEnd, 0, 0},
    {"rinkel.wav", "loud knocks first", 0.0, 0.3, 120, 127},
    {"rinkel.wav", "small knocks after", 0.32, 1.05, 10, 64},
    {"rinkel.wav", "silence after 1.08 s", 1.08, kEnd, 0, 0},
    {"start.wav", "crash at 3.2 s", 3.2, 3.3, 120, 127},
    {"start.wav", "faded by 3.8 s: faint hiss", 3.8, kEnd, 2, 8},
};

class SoundCharacterTest : public testing::TestWithParam<Moment> {};

TEST_P(SoundCharacterTest, LoudnessAtTheMoment) {
    const auto wave = ReadMedia(GetParam().file);
    ASSERT_GT(wave.size(), 58u);
    const int peak = Peak(wave, GetParam().from, GetParam().to);
    EXPECT_GE(peak, GetParam().atLeast) << GetParam().what;
    EXPECT_LE(peak, GetParam().atMost) << GetParam().what;
}

// Files repeat in the table, so the index keeps the names unique.
INSTANTIATE_TEST_SUITE_P(BuiltIn, SoundCharacterTest, testing::ValuesIn(kMoments),
                         [](const auto &info) { return "moment" + std::to_string(info.index); });

TEST(SoundCharacterTest, MoveIsLoudestAtItsKnock) {
    const auto wave = ReadMedia("move.wav");
    ASSERT_GT(wave.size(), 58u);
    EXPECT_GT(Peak(wave, 0.115, 0.13), Peak(wave, 0.0, 0.115));
    EXPECT_GT(Peak(wave, 0.115, 0.13), Peak(wave, 0.13, kEnd));
}

TEST(SoundCharacterTest, RinkelHasSeveralLoudKnocksThenThinsOut) {
    const auto wave = ReadMedia("rinkel.wav");
    ASSERT_GT(wave.size(), 58u);
    EXPECT_GE(LoudWindows(wave, 0.0, 0.3, 0.04, 80), 3);
    // The small knocks come in bursts with quiet between them, sparser towards the end.
    const int early = LoudWindows(wave, 0.32, 0.68, 0.01, 8);
    // Both spans last 0.36 s, so the two counts can be compared.
    const int late = LoudWindows(wave, 0.68, 1.04, 0.01, 8);
    EXPECT_GT(early, late);
    EXPECT_GT(late, 0);
}

TEST(SoundCharacterTest, StartIsLoudThroughoutUntilTheCrash) {
    const auto wave = ReadMedia("start.wav");
    ASSERT_GT(wave.size(), 58u);
    // All 32 windows of 0.1 s must reach 40, so a single quiet one fails.
    EXPECT_EQ(LoudWindows(wave, 0.0, 3.2, 0.1, 40), 32);
}

} // namespace
