#include "launch/font_configuration.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace zorp::launch {

namespace {

// Fontconfig parses its XML files recursively, one level for each file they include; the
// toolkit's font list is read on top of that.
constexpr std::size_t kFontStack = 2 * 1024 * 1024;

} // namespace

FontConfigurationLoad::FontConfigurationLoad(const std::function<void()> &before)
    : thread_(kFontStack, [this, before] { Read(before); }) {}

FontConfigurationLoad::~FontConfigurationLoad() {
    Wait();
}

void FontConfigurationLoad::WindowSystemOpen() {
    const std::lock_guard lock(mutex_);
    open_ = true;
    opened_.notify_one();
}

void FontConfigurationLoad::Wait() {
    {
        const std::lock_guard lock(mutex_);
        waited_ = true;
        opened_.notify_one();
    }
    if (thread_.joinable())
        thread_.join();
}

// A configuration that cannot be read is left to the toolkit, which reports it as it would.
void FontConfigurationLoad::Read(const std::function<void()> &before) {
    before();
    (void)FcInit();
    std::unique_lock lock(mutex_);
    opened_.wait(lock, [this] { return open_ || waited_; });
    if (!open_)
        return;
    lock.unlock();
    // The font database is safe to use from any thread; filled here, it is found filled, with
    // the fallbacks of the window's default family that its first text asks for.
    (void)QFontDatabase::families();
    (void)QFontInfo(QGuiApplication::font()).family();
}

} // namespace zorp::launch
