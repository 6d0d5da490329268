// The settings file's POSIX cases, listed as skipped.
#include "platform_skip.h"

#include <gtest/gtest.h>

namespace {

TEST(WriteSettings, InterruptedWriteLeavesOldFileByteIdentical) {
    ZORP_POSIX_ONLY("Windows has no file-size limit to stop a write halfway");
}

} // namespace
