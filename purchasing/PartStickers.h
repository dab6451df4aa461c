// purchasing/PartStickers.h -- the part stickers waiting to be printed for the purchase
// order being edited, and their printing on three-wide label sheets of 3 x 10 labels.
//
// Positions run across and then down the sheet: 1, 2, 3 on the top row, 28, 29, 30 on the
// bottom row. Stickers are queued counting down (after 1 comes 30), so that a partly used
// sheet is filled from the bottom up; a position higher than the one before starts a new
// sheet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace purchasing {

struct PartStickerQueueRec {
    int16_t NextPos = 30;                 // where the next queued sticker goes, 1 to 30
    int32_t Count = 0;                    // stickers queued
    std::vector<int16_t> Positions;       // of each sticker; may hold more than Count
    std::vector<std::string> PartNumbers; // as shown in the part line dialog
};
extern PartStickerQueueRec PartStickerQueue;

// What the editor does when its window loads: nothing queued, the next position 30.
void ResetPartStickerQueue();

// Appends `quantity` stickers of `partNumber` from NextPos on, counting down.
void QueuePartStickers(const std::string& partNumber, int quantity);

// Where the text of a sticker at `position` starts, in inches of the 8.5 x 11 sheet.
double StickerX(int position);
double StickerY(int position);

// The sticker's fourth line: invoice, order date, list price, PO number and the cost in
// cents written backwards, e.g. "A17 030524 12.50 001234.548".
std::string StickerCodeLine(int32_t costCents, int32_t retailCents);
// Its first part alone: the vendor invoice (when there is one) and the order date "mmddyy".
std::string StickerInvoiceAndDate();

// Prints every queued sticker on the Label printer and empties the queue. When no separate
// Label printer is set up, the operator is first asked to load label paper; Cancel prints
// nothing and keeps the queue.
void PrintPartStickers();

} // namespace purchasing
