#include "launch/font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace zorp::launch {

// A configuration that cannot be read is left to the toolkit, which reports it as it would.
FontConfigurationLoad::FontConfigurationLoad() : thread_([] { (void)FcInit(); }) {}

FontConfigurationLoad::~FontConfigurationLoad() {
    Wait();
}

void FontConfigurationLoad::Wait() {
    if (thread_.joinable())
        thread_.join();
}

} // namespace zorp::launch
