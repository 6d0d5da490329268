/*
 * Writes known bytes to a temporary file, reads them back through the line reader and compares the
 * lines. ReadLines does this for both tests: it opens the file, calls Next until it returns false
 * and then hands out the reader's error. Each case runs with several piece sizes, because the
 * lines must not depend on where a piece ends. The first test covers line ends and the line limit,
 * the second the file bound.
 */
#include "store/line_reader.h"
#include "store/regular_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <system_error>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The defaults are far above what the short cases hold, so a limit matters only where a case sets
// it.
struct Limits {
    std::size_t maxFileBytes = 1 << 20;
    std::size_t maxLineBytes = 1 << 10;
};

// The lines of `bytes` read back from a file, in pieces of `chunkBytes`.
Lines ReadLines(const std::string &bytes, std::size_t chunkBytes, Limits limits,
                std::error_code &error) {
    zorp::test::TempFolder folder("zorp-lines");
    const auto path = folder.path() / "lines.txt";
    zorp::test::WriteBytes(path, bytes);
    zorp::RegularFile file;
    error = file.OpenForReading(path.string());
    // Reported here because the reader's own error takes this one's place below.
    EXPECT_FALSE(error) << error.message();
    zorp::LineReader reader(file, limits.maxFileBytes, limits.maxLineBytes, chunkBytes);
    Lines lines;
    std::string line;
    while (reader.Next(line))
        lines.push_back(line);
    error = reader.error();
    return lines;
}

struct LineCase {
    const char *name;
    std::string bytes;
    Lines lines;
    Limits limits = {};
};

// GoogleTest calls this to show a case by its name and not by its raw bytes.
void PrintTo(const LineCase &c, std::ostream *out) {
    *out << c.name;
}

class LineReaderTest : public testing::TestWithParam<LineCase> {};

// Small pieces put every line end, a CR LF above all, across the edge of a piece.
TEST_P(LineReaderTest, SameLinesWhateverThePieceSize) {
    // In pieces of 1 the CR and the LF of a pair arrive apart; 16384 takes each case whole.
    for (std::size_t chunk : {1, 2, 3, 7, 16384}) {
        SCOPED_TRACE("pieces of " + std::to_string(chunk));
        std::error_code error;
        EXPECT_EQ(ReadLines(GetParam().bytes, chunk, GetParam().limits, error), GetParam().lines);
        EXPECT_FALSE(error) << error.message();
    }
}

// With a line limit of 3, "abcdef" gives "abc" and its rest does not turn into a line of its own.
// "ab\ncd" is exactly its bound of 5 bytes, so the last line counts without a line end.
INSTANTIATE_TEST_SUITE_P(
    Bytes, LineReaderTest,
    testing::Values(LineCase{"Empty", "", {}}, LineCase{"NoLineEnd", "abc", {"abc"}},
                    LineCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                    LineCase{"Lf", "a\nb\n", {"a", "b"}}, LineCase{"LoneCr", "a\rb\r", {"a", "b"}},
                    LineCase{"MixedEnds", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
                    LineCase{"EmptyLines", "\r\n\n\r\r\n", {"", "", "", ""}},
                    LineCase{"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
                    LineCase{"CrCrLfIsTwoEnds", "a\r\r\nb", {"a", "", "b"}},
                    LineCase{"NulAndEightBitBytesKept",
                             std::string("a\0\xff\xe9\n", 5),
                             {std::string("a\0\xff\xe9", 4)}},
                    LineCase{
                        "OverlongLineCut", "abcdef\r\ngh\nijk", {"abc", "gh", "ijk"}, {1 << 20, 3}},
                    LineCase{"CutRightBeforeLineEnd", "abc\r\nd", {"abc", "d"}, {1 << 20, 3}},
                    LineCase{"FileAtItsBound", "ab\ncd", {"ab", "cd"}, {5, 10}}),
    [](const testing::TestParamInfo<LineCase> &info) { return info.param.name; });

// A file that goes on past the bound is read up to it: the whole lines before it are its lines,
// and one that the bound cuts is dropped.
TEST(LineReader, PastTheBoundGivesTheWholeLinesBeforeIt) {
    // The line ends lie after bytes 3, 6 and 12. At bound 10 "efgh" is there without its end and
    // is dropped; at 11 its CR is enough. At 13 "ij" is cut, at 14 the file is whole.
    const struct {
        std::size_t bound;
        Lines lines;
    } cases[] = {
        {0, {}},
        {2, {}},
        {3, {"ab"}},
        {5, {"ab"}},
        {6, {"ab", "cd"}},
        {9, {"ab", "cd"}},
        {10, {"ab", "cd"}},
        {11, {"ab", "cd", "efgh"}},
        {13, {"ab", "cd", "efgh"}},
        {14, {"ab", "cd", "efgh", "ij"}},
    };
    for (const auto &c : cases) {
        for (std::size_t chunk : {1, 2, 3, 7, 16384}) {
            SCOPED_TRACE("bound " + std::to_string(c.bound) + ", pieces of " +
                         std::to_string(chunk));
            std::error_code error;
            EXPECT_EQ(ReadLines("ab\ncd\nefgh\r\nij", chunk, {c.bound, 10}, error), c.lines);
            EXPECT_FALSE(error) << error.message();
        }
    }
}

} // namespace
