// The hostiles of Windows: its device names.
#include "hostile_files_test.h"

namespace fs = std::filesystem;

namespace zorp::test {

namespace {

// A device name stands for the device in every folder.
std::optional<fs::path> WindowsDevice(const char *name, const fs::path &folder) {
    return folder / name;
}

} // namespace

const std::vector<Hostile> &SystemHostiles() {
    static const std::vector<Hostile> hostiles = {
        // Named pipes live apart from the folders here.
        {"NamedPipe", [](const fs::path &) -> std::optional<fs::path> { return std::nullopt; }},
        {"DeviceNul", [](const fs::path &folder) { return WindowsDevice("NUL", folder); }},
        {"DeviceCon", [](const fs::path &folder) { return WindowsDevice("CON", folder); }},
        {"DeviceAux", [](const fs::path &folder) { return WindowsDevice("AUX", folder); }},
    };
    return hostiles;
}

} // namespace zorp::test
