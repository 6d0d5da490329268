// Stands in for a sound library left in the folder the game is started from. Loading it leaves
// a file there, so a test can tell whether the game ever looked in that folder.
#include <fcntl.h>
#include <unistd.h>

namespace {

__attribute__((constructor)) void SayLoaded() {
    const int fd = ::open("planted-library-was-loaded", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
}

} // namespace
