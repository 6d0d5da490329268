#include "launch/standard_descriptors.h"

namespace zorp::launch {

// A Windows program without a console has no standard handles to be reused by mistake.
void OpenClosedStandardDescriptors() {}

} // namespace zorp::launch
