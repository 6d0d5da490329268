// The stack as the thread's attributes give it, and a default stack that the limit shrinks.
#include "thread/sized_thread_test.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace zorp::test {

std::size_t CurrentStackBytes() {
    pthread_attr_t attributes;
    std::size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_destroy(&attributes);
    }
    return size;
}

namespace {

// Set in the copy of this program started under the limit.
constexpr const char *kUnderLimit = "ZORP_TEST_UNDER_STACK_LIMIT";
// As `ulimit -s 128`: below the smallest size the table asks for.
constexpr rlim_t kLimit = 128 * 1024;

std::size_t DefaultStackBytes() {
    pthread_attr_t attributes;
    std::size_t size = 0;
    if (pthread_getattr_default_np(&attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_destroy(&attributes);
    }
    return size;
}

// Threads take their default stack from the limit the program started under, so the table
// runs again in a copy started under a small one.
TEST(SizedThreadUnderAStackLimit, WorkRunsOnAStackOfAtLeastTheAskedSize) {
    if (std::getenv(kUnderLimit) != nullptr) {
        EXPECT_LE(DefaultStackBytes(), kLimit) << "the limit did not shrink the default";
        return;
    }
    std::vector<std::string> env = {std::string(kUnderLimit) + "=1"};
    for (char **variable = environ; *variable != nullptr; ++variable)
        env.emplace_back(*variable);
    std::vector<char *> envp;
    for (std::string &variable : env)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        rlimit stack = {};
        getrlimit(RLIMIT_STACK, &stack);
        stack.rlim_cur = kLimit;
        if (setrlimit(RLIMIT_STACK, &stack) == 0)
            execle("/proc/self/exe", "sized_thread_test",
                   "--gtest_filter=Sizes/SizedThreadStack.*:SizedThreadUnderAStackLimit.*",
                   static_cast<char *>(nullptr), envp.data());
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace

} // namespace zorp::test
