// purchasing/PartStickers.cpp -- the part sticker queue and its printing.
#include "purchasing/PartStickers.h"

#include <algorithm>

#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "common/Amounts.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/PrintUtil.h"
#include "stores/Inventory.h"
#include "stores/PurchaseOrders.h"

namespace purchasing {

// Stickers pass through one shared queue. QueuePartStickers fixes each sticker's label position as
// it is added, and PrintPartStickers walks the entries in that same order. An entry holds just a
// position and a part number; description, prices, vendor, invoice and date are looked up at
// printing, so CurrPo must still hold the right order then. StickerX and StickerY turn a position
// into inches on the sheet.
PartStickerQueueRec PartStickerQueue;

using common::TrimNull;
using PurchaseOrders::CurrPo;

// Both vectors keep one element while Count is 0, so Count, not a vector's size, tells how many
// entries are live.
void ResetPartStickerQueue() {
    PartStickerQueue.NextPos = 30;
    PartStickerQueue.Count = 0;
    PartStickerQueue.Positions.assign(1, 0);
    PartStickerQueue.PartNumbers.assign(1, "");
}

void QueuePartStickers(const std::string& partNumber, int quantity) {
    PartStickerQueueRec& q = PartStickerQueue;
    // A negative quantity counts as zero: nothing is appended and NextPos stays where it was.
    const size_t total = static_cast<size_t>(q.Count) + static_cast<size_t>(std::max(quantity, 0));
    // The vectors grow but never shrink here; entries left beyond Count by an earlier batch are
    // overwritten in place.
    if (q.Positions.size() < total) q.Positions.resize(total, 0);
    if (q.PartNumbers.size() < total) q.PartNumbers.resize(total);
    for (size_t i = static_cast<size_t>(q.Count); i < total; ++i) {
        q.Positions[i] = q.NextPos;
        q.PartNumbers[i] = partNumber;
        q.NextPos = q.NextPos <= 1 ? int16_t{30} : static_cast<int16_t>(q.NextPos - 1);
    }
    q.Count = static_cast<int32_t>(total);
}

double StickerX(int position) { return 0.125 + 2.875 * ((position - 1) % 3); }
double StickerY(int position) { return 0.5 + 1.06640625 * ((position - 1) / 3); }

std::string StickerInvoiceAndDate() {
    const std::string date =
        basic::Format(static_cast<double>(common::DateFromFile(CurrPo.Totals.Date[PurchaseOrders::PoDateOpen])),
                      "mmddyy");
    const std::string invoice = TrimNull(CurrPo.VendorInvoiceNumber);
    return basic::Trim(invoice.empty() ? date : invoice + " " + date);
}

std::string StickerCodeLine(int32_t costCents, int32_t retailCents) {
    std::string costDigits = std::to_string(costCents);
    // The digits are reversed as text, so trailing zeros survive at the front: 1000 becomes
    // "0001".
    std::reverse(costDigits.begin(), costDigits.end());
    const std::string second =
        basic::Trim(common::CentsText(retailCents) + " " +
                    common::SixDigits(CurrPo.PONumber) + "." + costDigits);
    return StickerInvoiceAndDate() + " " + second;
}

namespace {

bool SeparateLabelPrinter() {
    common::LoadPrintersIfDeferred();
    const std::string& label = common::ShopPrinters[common::LabelSlot].DeviceName;
    return !label.empty() && label != common::ShopPrinters[common::DefaultSlot].DeviceName;
}

void PrintAt(double x, double y, const std::string& text) {
    print::Printer& p = print::CurrentPrinter();
    p.CurrentX = x;
    p.CurrentY = y;
    p.Print(text, false);
}

} // namespace

void PrintPartStickers() {
    // The question is asked only when no separate label printer exists. Cancel returns before the
    // printer or the queue is touched.
    if (!SeparateLabelPrinter() &&
        ui::MsgBox("Be sure to have label paper loaded.", ui::vbOKCancel, "Print Part Stickers") == ui::vbCancel)
        return;
    common::SelectLabelPrinter();
    print::Printer& p = print::CurrentPrinter();
    p.JobTitle = "Part stickers";
    p.ScaleMode(print::vbInches);
    p.Scale(0, 0, 8.5, 11);
    const std::string vendor = TrimNull(CurrPo.Vendor.VendorName);
    constexpr double Step = 1.0 / 6.0;
    // Higher than any position, so the first sticker never triggers NewPage and no blank sheet
    // comes out first.
    int previous = 31;
    for (int32_t i = 0; i < PartStickerQueue.Count; ++i) {
        const std::string& number = PartStickerQueue.PartNumbers[static_cast<size_t>(i)];
        const int pos = std::clamp<int>(PartStickerQueue.Positions[static_cast<size_t>(i)], 1, 30);
        if (pos > previous) p.NewPage();
        const double x = StickerX(pos), y = StickerY(pos);
        p.FontSize = 8;
        p.FontBold = true;
        PrintAt(x, y, number.substr(0, std::min<size_t>(number.size(), 25)));
        p.FontBold = false;
        // The lookup uses the trimmed number, while the sticker shows it as queued, cut to 25
        // characters.
        const int32_t index = Inventory::FindInvTag(basic::Trim(number));
        // A part renumbered or deleted since it was queued has no description or prices to
        // show: its sticker keeps the number, the vendor and the order's invoice and date.
        if (index >= 0) {
            const Inventory::InvTagRec tag = Inventory::InvTagCache[index];
            PrintAt(x, y + Step, TrimNull(tag.Description));
            PrintAt(x, y + 2 * Step, vendor);
            PrintAt(x, y + 3 * Step, StickerCodeLine(tag.Pricing0, tag.Pricing3));
        } else {
            PrintAt(x, y + 2 * Step, vendor);
            PrintAt(x, y + 3 * Step, StickerInvoiceAndDate());
        }
        previous = pos;
    }
    p.EndDoc();
    // Without this reset the next printing would repeat these stickers.
    PartStickerQueue.Count = 0;
    PartStickerQueue.NextPos = 30;
    common::ResetLabelPrinter();
}

} // namespace purchasing
