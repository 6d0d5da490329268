// The bounded line reader on arbitrary bytes, with its bounds and piece size taken from the
// input: it gives the lines of a plain in-memory split, each cut to its bound; of a file over
// its bound, the whole lines before the bound only.
#include "input_file.h"
#include "store/line_reader.h"
#include "store/regular_file.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Lines end at CR LF, LF or a lone CR; a last line needs no line end.
std::vector<std::string> SplitLines(std::string_view text, std::size_t maxLine) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find_first_of("\r\n", start);
        if (stop == std::string_view::npos)
            stop = text.size();
        lines.emplace_back(text.substr(start, std::min(stop - start, maxLine)));
        if (stop == text.size())
            break;
        start = stop + 1;
        if (text[stop] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using zorp::fuzz::Require;
    if (size < 3)
        return 0;
    const std::size_t maxLine = 1 + data[0] % 64;
    const std::size_t maxFile = std::size_t(data[1]) * 8;
    const std::size_t chunk = 1 + data[2] % 32;
    const std::string_view text(reinterpret_cast<const char *>(data) + 3, size - 3);

    zorp::RegularFile file;
    Require(!file.OpenForReading(zorp::fuzz::InputFile::Write(data + 3, size - 3)),
            "a regular file opens");
    zorp::LineReader reader(file, maxFile, maxLine, chunk);
    std::vector<std::string> lines;
    std::string line;
    while (reader.Next(line)) {
        Require(line.size() <= maxLine, "a line is cut to its bound");
        lines.push_back(line);
    }

    Require(!reader.error(), "a regular file is read without a failure");
    const std::string_view read = text.substr(0, maxFile);
    std::vector<std::string> expected = SplitLines(read, maxLine);
    // A line that the bound cuts is dropped.
    if (text.size() > maxFile && !read.empty() && read.back() != '\r' && read.back() != '\n')
        expected.pop_back();
    Require(lines == expected, "the lines are those of the plain split, up to the bound");
    return 0;
}
