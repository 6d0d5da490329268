#pragma once

namespace zorp {

// The cursor pictures a board target can show. The window holds one picture object per
// value, so comparing two values is comparing the picture objects.
enum class CursorPicture { None, IconRed, IconYellow, SlideLeftIcon, SlideRightIcon };

// A piece: a filled circle whose width tells where it stands (1000 on the board, less in stock).
struct Shape {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = false;
};

// A column target or a row handle: an image with a place, a cursor and a state.
struct ImageControl {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    CursorPicture cursor = CursorPicture::None;
    bool visible = false;
    bool enabled = true;
};

} // namespace zorp
