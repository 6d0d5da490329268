#pragma once

#include "store/regular_file.h"

#include <cstddef>
#include <string>
#include <system_error>
#include <vector>

namespace zorp {

// The lines of a text file, read a piece at a time so that no input, however long, is
// held whole. A line ends at CR LF, at LF or at a lone CR. A line longer than
// `maxLineBytes` gives its first `maxLineBytes` bytes and the rest of it is passed over, so
// the lines after it are read as usual. Only the first `maxFileBytes` bytes are read, a
// bound against a file that never ends: the whole lines among them are the file's lines.
class LineReader {
public:
    static constexpr std::size_t kChunkBytes = 16384;

    LineReader(RegularFile &file, std::size_t maxFileBytes, std::size_t maxLineBytes,
               std::size_t chunkBytes = kChunkBytes);

    // The next line without its line end; false at the end of the file, at the bound, or on
    // a failure, which error() then gives.
    bool Next(std::string &line);
    const std::error_code &error() const { return error_; }

private:
    bool Fill();

    RegularFile &file_;
    const std::size_t maxFileBytes_;
    const std::size_t maxLineBytes_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::size_t total_ = 0;
    bool atEnd_ = false;
    bool cutAtBound_ = false;
    // A CR ended the last line; an LF right after it belongs to that line end.
    bool afterCr_ = false;
    std::error_code error_;
};

} // namespace zorp
