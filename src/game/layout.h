#pragma once

#include "game/controls.h"

#include <array>

// Where the board's controls stand, in twips. The window draws them from here, and the
// end-to-end tests read a copy the build writes from this file.
namespace zorp::layout {

// A cell, a column target's width and a handle's sides.
inline constexpr int kCell = 1000;

// The left edges of the four columns of handles, from the outside in.
inline constexpr int kOuterLeftHandles = 100;
inline constexpr int kInnerLeftHandles = 1100;
inline constexpr int kInnerRightHandles = 5100;
inline constexpr int kOuterRightHandles = 6100;

// Column 1 to 3 of the board, its cells and its target: the inner left handles stand in
// column 0, so the board spans 2100 to 5100.
constexpr int ColumnLeft(int column) {
    return kInnerLeftHandles + kCell * column;
}

// Row 1 to 3 of the board, its cells and its handles.
constexpr int RowTop(int row) {
    return kCell * row;
}

// A column target covers the three cells of its column.
inline constexpr int kColumnTargetTop = RowTop(1);
inline constexpr int kColumnTargetHeight = 3 * kCell;

// The handles in the order start-up lays them out: three at a time, one per row.
struct HandleGroup {
    int first;
    int left;
    CursorPicture cursor;
};
inline constexpr std::array<HandleGroup, 4> kHandleGroups = {{
    {1, kInnerLeftHandles, CursorPicture::SlideRightIcon},
    {7, kOuterLeftHandles, CursorPicture::SlideRightIcon},
    {4, kInnerRightHandles, CursorPicture::SlideLeftIcon},
    {10, kOuterRightHandles, CursorPicture::SlideLeftIcon},
}};

constexpr int HandleLeft(int handle) {
    for (const HandleGroup &group : kHandleGroups) {
        if (handle >= group.first && handle < group.first + 3) {
            return group.left;
        }
    }
    return 0;
}

constexpr int HandleTop(int handle) {
    return RowTop((handle - 1) % 3 + 1);
}

// The stock of free pieces at the top-left corner, index 1 at its right end.
inline constexpr std::array<int, 5> kStockLeft = {999, 750, 500, 250, 1};
inline constexpr int kRedStockTop = 1;
inline constexpr int kYellowStockTop = 250;
inline constexpr int kStockSize = 250;

} // namespace zorp::layout
