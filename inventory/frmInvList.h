// inventory/frmInvList.h -- the part list: the program's one in-memory list of parts and
// the part picker of every window that needs a part.
//
// The start-up creates the window hidden; its load reads the whole tag file in the
// background (ReadTimer), then keeps this copy's list in step with the other running copies
// (UpdTimer receives, AuditTimer sends). A caller sets the public members, shows the window
// modally and reads the choice back:
//
//     frmInvList& list = InvListForm();
//     list.Caption = "Add part to workorder";
//     list.AllowMaint = false;
//     list.Show(ui::vbModal);
//     if (list.PartChosen && !list.AddRequested && !list.ViewRequested)
//         use(list.SelIndex, list.SelTag);
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "inventory/PartsRs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"

namespace inventory {

class frmInvList : public ui::Form {
public:
    // The caller's protocol.
    bool PartChosen = false;      // left with Select, View or Add
    bool AllowMaint = true;       // Add, Change and Delete usable
    bool AllowSelect = true;      // Select usable; decides double-click and F10
    bool AddRequested = false;    // left with Add (the caller sets it back)
    bool ViewRequested = false;   // left with View (the caller sets it back)
    // The load.
    int32_t& PartCount;           // tags taken into the cache, deleted parts included
    int32_t BlockCount = 0;       // blocks of 16384 bytes to read: whole blocks + 1
    int32_t BlocksRead = 0;
    int32_t BlockSize = 16384;
    // The choice.
    int32_t SelTag = 0;           // master byte offset of the chosen part
    int32_t SelIndex = 0;         // its InvTagCache index
    PartsRecordset PartsRs;       // the part list; its current row is the highlighted part
    bool& InvLoaded;              // the load has finished
    int32_t& PricingLevel;        // 0 Cost, 1 Wholesale, 2 Resale, 3 Retail

    ui::Label lblSearchPart{this, "lblSearchPart"};
    ui::TextBox SearchPart{this, "SearchPart"};
    ui::Label lblSearchDesc{this, "lblSearchDesc"};
    ui::TextBox SearchDesc{this, "SearchDesc"};
    ui::CheckBox cbAutoSearch{this, "cbAutoSearch"};
    ui::Frame frameStocked{this, "frameStocked"};
    ui::OptionButton optStk{this, "optStk"};
    ui::OptionButton optNonStk{this, "optNonStk"};
    ui::OptionButton optBoth{this, "optBoth"};
    ui::DataGrid DataGrid1{this, "DataGrid1"};
    ui::Label TotalParts{this, "TotalParts"};
    ui::Label lblMatchParts{this, "lblMatchParts"};
    ui::Label lblElapsedTime{this, "lblElapsedTime"};
    ui::Label LoadingLabel{this, "LoadingLabel"};
    ui::ProgressBar LoadProgress{this, "LoadProgress"};
    ui::Frame Frame1{this, "Frame1"};
    ui::CommandButton cmdView{this, "cmdView"};
    ui::CommandButton cmdSearch{this, "cmdSearch"};
    ui::CommandButton cmdAdd{this, "cmdAdd"};
    ui::CommandButton cmdSelect{this, "cmdSelect"};
    ui::CommandButton cmdChange{this, "cmdChange"};
    ui::CommandButton cmdDelete{this, "cmdDelete"};
    ui::CommandButton cmdClose{this, "cmdClose"};
    ui::Timer ReadTimer{this, "ReadTimer"};
    ui::Timer UpdTimer{this, "UpdTimer"};
    ui::Timer AuditTimer{this, "AuditTimer"};

    frmInvList();
    ~frmInvList() override;

    // Applies the search boxes and the stocked choice as the list's filter.
    void SearchInv();
    // The next showing makes the first row current, as a Select there had left it: the part
    // just added, shown alone, is the one Select then opens.
    void RememberFirstRow() { rememberedPosition_ = 1; }
    // Shows InvTagCache[index] in the list: a new row (isNew), or the part's row refreshed
    // (found by its sort key unless rowIsCurrent says the caller made it current).
    void zLoadRecordset(int32_t index, bool isNew, bool rowIsCurrent);
    // X-AAA-BBB-rest sorts as X-BBB-AAA-rest and AAA-BBB-rest as BBB-AAA-rest.
    static std::string MakeSortKey(std::string_view partNumber);
    // Runs the rest of the background load at once, for a caller that cannot go on
    // without the whole list.
    void FinishLoadNow();
    // Puts the current row's part number on the clipboard (Ctrl+C, the main window's Copy).
    void CopyCurrentPart();
    // The load's start and end (clock time), for the elapsed-time label.
    double LoadStart() const { return loadStart_; }
    double LoadEnd() const { return loadEnd_; }

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Paint() override;
    void Form_Resize() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void Form_Unload(bool& Cancel) override;
    void Form_MouseUp(int Button, int Shift, float X, float Y) override;

    // The load.
    void CreatePartsRs();
    void LoadNextInvBlock();
    void TakeLoadedTags(int32_t from, int32_t to);
    void FinishLoad();
    void ShowCounts();
    void ReadTimer_Timer();
    // Between running copies.
    void UpdTimer_Timer();
    void AuditTimer_Timer();

    // Searching, the grid and the buttons.
    void EnableListButtons();
    void SetUpGridColumns();
    void ShowPriceLevel(int level);
    int ShownPriceLevel();
    void DataGrid1_HeadClick(int ColIndex);
    void DataGrid1_KeyDown(int& KeyCode, int Shift);
    void DataGrid1_DblClick();
    void DataGrid1_MouseUp(int Button, int Shift, float X, float Y);
    void SearchBox_Change();
    void SearchBox_GotFocus(ui::TextBox& box);
    void MoveInList(int keyCode);
    bool NoPartSelected();
    void ShowFontMenu();
    void LayOut();

    void cmdSelect_Click();
    void cmdView_Click();
    void cmdAdd_Click();
    void cmdSearch_Click();
    void cmdClose_Click();
    void cmdChange_Click();
    void cmdDelete_Click();
    void ChangePartNumber(const std::string& oldNumber, const std::string& newNumber);
    void DeletePartNumber(const std::string& number);
    void RefreshSearch();

    long rememberedPosition_ = 0;   // 1-based row of the last Select, 0 none
    ui::TextBox* lastSearchBox_ = nullptr;
    int layoutFontFactor_ = 0;
    double loadStart_ = 0, loadEnd_ = 0;
    bool isStockedValid_ = false;
    bool sorting_ = false;       // every block read, the list being sorted
    bool sorted_ = false;        // and sorted: the next tick finishes the load
    bool ownDialogUp_ = false;   // the change or delete dialog is up
};

// The program's one part list, created on first use (the start-up creates it hidden).
frmInvList& InvListForm();
// Whether it exists (the shutdown closes its list only then).
bool InvListFormExists();
// The Edit menu's Copy of both programs: the part number of the list's current row to the
// clipboard, when the list exists.
void CopyCurrentPartOfList();
// Ends it at program exit, or between tests: Close runs, the window unloads, the list
// closes and the store forgets it.
void UnloadInvListForm();


// True when System.ini [Inventory] InventoryTagVersion is above 0: the tags carry the
// stocked flag, and the part list shows and filters it.
extern bool IsStockedValid;

} // namespace inventory
