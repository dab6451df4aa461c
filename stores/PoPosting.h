// stores/PoPosting.h -- a purchase order's receipt posted to stock and then saved, and what
// a crash between the two leaves.
//
// The editor posts its lines to stock one at a time and then saves the order. Before each
// line's stock is written, the posting marker -- a small file of ours, the work file's name
// with ".pst" ("I0000123.pst") -- is written whole and forced: the order's text as the save
// would write it with the lines in stock once this line is posted, the same text before
// it is (a saved line reads back as posted, so neither holds a line not posted), and what
// tells the two apart on file: the part's master record and the new receiving entry whose
// offset that record takes as its head in the one write that holds the new stock. Every
// save of the order (WritePOFile) deletes the marker once the work file is on disk, while
// it still holds the file.
//
// A marker found when the order is read next, its work file then held by the reader (so no
// editor is posting it), is a post-and-save cut short. The work file is written from it --
// the line in doubt posted when its new entry is on the part's receiving chain, not posted
// when it is not; a line that made no new entry (a second receipt of the part on the same
// order, a deleted line taken back) posted when the master holds its count as read plus the
// change, not posted when it holds the count as read; when another station moved the part
// since, so that neither tells, kept posted and named to the clerk -- and the marker
// deleted; a stock move cut between the part's two records is settled
// with it (Inventory::SettleCutStockMove). So a receipt is never posted twice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files/Files.h"

namespace PurchaseOrders {

// The marker of the work file at `workFilePath`.
std::string PostingMarkerPath(const std::string& workFilePath);

// The line whose stock is about to be written, and what shows on file that it was.
struct LineInPosting {
    std::string Part;            // its stock number, for the clerk
    int32_t MasterOffset = -1;   // the part's master record
    int32_t Entry = -1;          // the receiving entry it appended; -1 none
    int32_t StockBefore = 0;     // the master's count as read for the posting
    int32_t Change = 0;          // what the posting adds to it
};

// Writes the marker of CurrPo (CurrPoTag.FileName), whose part line `line` holds its
// posted state and held `stateBefore` ("N" a receipt, "D" a deleted line taken back): the
// order's text as saved with what is in stock once that line is posted, and before.
void MarkPosting(size_t line, const std::string& stateBefore, const LineInPosting& doubt);

// CurrPo's work file is saved: its marker, if any, is deleted (forced, so that a power cut
// cannot bring it back over a later save).
void PostingSaved();

// A post-and-save of the work file `path` cut short, finished as above through `held`
// (the work file, open read-write and locked against all others). What the clerk is told;
// "" when there was no marker or the work file held its text already.
std::string FinishCutPosting(files::File& held, const std::string& path, int32_t poNumber);

} // namespace PurchaseOrders
