#pragma once

#include "icon_file.h"

namespace zorp::tools {

// A game piece seen from above: a disc with an outline and a dotted inner ring.
IconImage TurnCursor(Colour fill, Colour edge);

// A thick arrow across the whole picture; size is 32 or 16 (the same drawing reduced).
IconImage SlideCursor(bool pointsLeft, int size);

// The loudspeaker of the sound holders: a yellow cone facing right with grey sound lines.
IconImage Loudspeaker();

} // namespace zorp::tools
