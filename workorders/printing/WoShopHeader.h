// workorders/printing/WoShopHeader.h -- the shop's heading at the top of every page of the direct
// printout: Left or Center style, or only spacing on pre-printed forms.
#pragma once

namespace workorders {

// Leaves the font at 12 points.
void PrintWoShopHeader();

} // namespace workorders
