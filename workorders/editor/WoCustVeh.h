// workorders/editor/WoCustVeh.h -- the ruled customer and vehicle block under the shop header of
// every page of the direct printout.
#pragma once

namespace workorders {

// Both leave the font at 10 points, the left margin at column 1 and the print position at
// column 1, 11 lines (standard) or 8 lines (side by side) below the block's top.
void PrintWoCustVeh();
void PrintWoCustVehSideBySide();

} // namespace workorders
