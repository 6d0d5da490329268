#include "store/line_reader.h"

#include <algorithm>

namespace zorp {

LineReader::LineReader(RegularFile &file, std::size_t maxFileBytes, std::size_t maxLineBytes,
                       std::size_t chunkBytes)
    : file_(file), maxFileBytes_(maxFileBytes), maxLineBytes_(maxLineBytes),
      buffer_(std::max<std::size_t>(chunkBytes, 1)) {}

bool LineReader::Fill() {
    begin_ = end_ = 0;
    if (atEnd_ || error_)
        return false;
    // Near the bound one byte past it is asked for, only to tell whether the file goes on.
    const std::size_t left = maxFileBytes_ - total_;
    const std::size_t wanted = std::min(buffer_.size() - 1, left) + 1;
    std::size_t count = 0;
    if ((error_ = file_.Read(buffer_.data(), wanted, count)))
        return false;
    if (count > left) {
        count = left;
        atEnd_ = cutAtBound_ = true;
    } else if (count == 0) {
        atEnd_ = true;
    }
    total_ += count;
    end_ = count;
    return count > 0;
}

bool LineReader::Next(std::string &line) {
    line.clear();
    bool started = false;
    for (;;) {
        if (begin_ == end_ && !Fill())
            // The last line of a file need not end in a line end; one cut by the bound is
            // dropped, since its value may be cut short.
            return started && !error_ && !cutAtBound_;
        if (afterCr_) {
            afterCr_ = false;
            if (buffer_[begin_] == '\n') {
                ++begin_;
                continue;
            }
        }
        started = true;
        const char *first = buffer_.data() + begin_;
        const char *last = buffer_.data() + end_;
        const char *stop = std::find_if(first, last, [](char c) { return c == '\r' || c == '\n'; });
        const std::size_t room = maxLineBytes_ - line.size();
        line.append(first, std::min(static_cast<std::size_t>(stop - first), room));
        if (stop == last) {
            begin_ = end_;
            continue;
        }
        afterCr_ = *stop == '\r';
        begin_ = static_cast<std::size_t>(stop - buffer_.data()) + 1;
        return true;
    }
}

} // namespace zorp
