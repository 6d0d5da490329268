/*
 * Gives a test a folder of its own under the system's temporary path, with helpers to fill it and
 * to list it. The folder lives exactly as long as the TempFolder object, whose destructor first
 * restores access rights and then deletes the tree.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace zorp::test {

// A fresh folder per test, removed with everything in it afterwards.
class TempFolder {
public:
    explicit TempFolder(const std::string &prefix = "zorp-store") {
        std::random_device random;
        // The process id and a random number keep test programs that run side by side out of each
        // other's folders.
        path_ = std::filesystem::temp_directory_path() /
                (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        namespace fs = std::filesystem;
        // Error codes are used throughout the clean-up, because an exception that leaves a
        // destructor ends the program.
        std::error_code ignored;
        // A test may have taken the write bits away, and Windows removes no read-only file.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        std::error_code walk;
        for (fs::recursive_directory_iterator it(path_, walk), end; !walk && it != end;
             it.increment(walk))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    // A copy would delete the same folder a second time, while the other object still uses it.
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    const std::filesystem::path &path() const { return path_; }

    // Lists direct entries only, in whatever order the system gives them, so a caller that
    // compares lists must sort first.
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto &entry : std::filesystem::directory_iterator(path_)) {
            result.push_back(entry.path().filename().string());
        }
        return result;
    }

private:
    std::filesystem::path path_;
};

// A failed assertion returns from this function only; the calling test carries on.
inline void WriteBytes(const std::filesystem::path &path, const std::string &bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file.good()) << path;
}

} // namespace zorp::test
