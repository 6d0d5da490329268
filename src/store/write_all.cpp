/*
 * Hands the descriptor whatever is left until nothing remains; empty input succeeds without a
 * write.
 */
#include "store/write_all.h"

#include "store/descriptor.h"
#include "store/store_error.h"

#include <cerrno>
#include <cstddef>

namespace zorp {

std::error_code WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const long long written = descriptor::Write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return LastSystemError();
        }
        // After 3 of 10 bytes, the next pass offers the last 7.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

} // namespace zorp
