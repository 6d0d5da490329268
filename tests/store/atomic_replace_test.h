#pragma once

#include "store/atomic_replace.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

// What the replace's tests share with those that need one system's own calls
// (atomic_replace_posix_test.cpp, atomic_replace_windows_test.cpp).
namespace zorp::test {

inline std::string ReadBytes(const std::filesystem::path &path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline unsigned Mode(const std::filesystem::path &path) {
    namespace fs = std::filesystem;
    return static_cast<unsigned>(fs::status(path).permissions() & fs::perms::mask);
}

inline std::vector<std::string> SortedNames(const std::filesystem::path &folder) {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class AtomicReplaceTest : public testing::Test {
protected:
    // Each of `names` in the folder is refused with a reason, and the folder stays as it was.
    void ExpectRefused(std::initializer_list<const char *> names) {
        for (const char *name : names) {
            SCOPED_TRACE(name);
            const std::vector<std::string> before = SortedNames(folder_.path());
            const std::error_code error =
                ReplaceAtomically((folder_.path() / name).string(), "new");
            EXPECT_TRUE(error);
            EXPECT_FALSE(error.message().empty());
            EXPECT_EQ(SortedNames(folder_.path()), before);
        }
    }

    TempFolder folder_{"zorp-replace"};
    std::filesystem::path ini_ = folder_.path() / "zorp.ini";
};

} // namespace zorp::test
