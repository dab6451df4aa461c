// workorders/history/frmWOHist.h -- the work-order history: finds the open and archived orders of a
// customer name, a VIN or a licence, newest first, and shows them one at a time read-only,
// with their costs and profit.
//
// The scan is incremental: a search stops at the first match and shows it, Next goes on from
// there. The matches found so far are kept (whole tag copies), so Prev, First and Last move
// among them without scanning again. Showing an order makes it the current order; the
// caller's current order is kept from load to unload and put back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "stores/KeepCurrentWo.h"
#include "stores/WoRecords.h"

namespace workorders {

class frmWOHist : public ui::Form {
public:
    bool FromWorkorder = false;  // set by the opener: prefill from the caller's order

    // Display of the order shown.
    ui::ControlArray<ui::Label> lblDisp{this, "lblDisp", 20};   // the captions of the fields
    ui::TextBox custname{this, "custname"}, spousename{this, "spousename"}, address{this, "address"},
        citystatezip{this, "citystatezip"}, phonenumbers{this, "phonenumbers"},
        yearmakemodel{this, "yearmakemodel"}, engmiles{this, "engmiles"}, licvin{this, "licvin"};
    ui::TextBox workorder_number{this, "workorder_number"}, status{this, "status"}, method{this, "method"},
        total1{this, "total1"}, wo_po_tax{this, "wo_po_tax"}, tax_id_number{this, "tax_id_number"},
        salesperson{this, "salesperson"}, paymentcomment{this, "paymentcomment"};
    ui::TextBox workorder_type{this, "workorder_type"}, status_date{this, "status_date"}, done{this, "done"},
        pricing{this, "pricing"};
    ui::ListBox WoDetail{this, "WoDetail"};
    ui::ListBox WoDetailC{this, "WoDetailC"};
    ui::Label lblCost{this, "lblCost"}, lblPrice{this, "lblPrice"}, lblProfit{this, "lblProfit"},
        lblMargin{this, "lblMargin"};
    ui::CommandButton cmdToggleCost{this, "cmdToggleCost"};

    // Search and navigation.
    ui::Frame Frame1{this, "Frame1"};
    ui::ControlArray<ui::Label> Label1{this, "Label1", 3};       // name, VIN, licence
    ui::TextBox srchName{this, "srchName"}, srchVIN{this, "srchVIN"}, srchLic{this, "srchLic"};
    ui::CommandButton cmdName{this, "cmdName"}, cmdVIN{this, "cmdVIN"}, cmdLicense{this, "cmdLicense"};
    ui::CommandButton cmdSearch{this, "cmdSearch"}, cmdNext{this, "cmdNext"}, cmdPrev{this, "cmdPrev"},
        cmdFirst{this, "cmdFirst"}, cmdLast{this, "cmdLast"}, cmdPrintWO{this, "cmdPrintWO"},
        cmdCancel{this, "cmdCancel"}, cmdCancelSearch{this, "cmdCancelSearch"};
    ui::Label lblSearching{this, "lblSearching"};

    frmWOHist();
    ~frmWOHist() override;

    // The hit list: each hit names its tag copy in ActiveHits ("act") or ArchHits ("arc").
    struct HitEntry {
        std::string Kind;
        int32_t Index = 0;
    };
    std::vector<HitEntry> HitList;
    std::vector<WorkOrders::WoTagRec> ActiveHits;
    std::vector<WorkOrders::ArchWoTagRec> ArchHits;
    int32_t LastHit = -1;
    int32_t CurrHit = -1;

    bool ScanRunning() const { return scanning_; }

    // The display (ShowHistWo shows HitList[CurrHit]; false when it could not be loaded).
    bool ShowHistWo();
    void ToggleCostView();

    void cmdSearch_Click();
    void cmdNext_Click();
    void cmdPrev_Click();
    void cmdFirst_Click();
    void cmdLast_Click();
    void cmdPrintWO_Click();
    void cmdCancelSearch_Click();
    void cmdName_Click();
    void cmdVIN_Click();
    void cmdLicense_Click();

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void Form_Unload(bool& Cancel) override;
    void Form_MouseUp(int Button, int Shift, float X, float Y) override;
    void cmdCancel_Click();
    void ReturnToSearchMode();
    void StartSearch();
    void SearchWoHistory();
    void SearchActive();
    void SearchArchive();
    // The keys as read: up to the first NUL, trimmed.
    bool MatchTag(std::string_view name, std::string_view vin, std::string_view lic) const;
    void RecordHit(const std::string& kind);
    void SetNavigation();
    void ClearWoDisplay();
    void FillWoDisplay();
    void ShowFigures();
    void PressIfEnabled(ui::CommandButton& b);
    void SetFontSizes();
    void LayOut();
    bool DisplayCurrent() const { return displayOk_; }

    // Search state.
    int16_t SearchKind = 0;
    std::string SearchLast, SearchFirst, SearchVIN, SearchLic;
    bool SearchNameHasComma = false;
    int16_t SearchPhase = 1;
    int64_t ActiveOffset = -1, ArchOffset = -1;
    bool ActiveDone = false, ArchDone = false;
    bool ActivePending = false, ArchPending = false;   // a cancel left the record read last unexamined
    bool Found = false;
    bool CancelSearch = false;
    bool ClosingForm = false;
    bool LoadingForm = false;
    int LastFontFactor = 0;
    bool scanning_ = false;
    int sinceEvents_ = 0;     // records read since the window last handled events
    bool displayOk_ = false;   // the display shows the order now in CurrWo
    bool costView_ = false;
    std::unique_ptr<WorkOrders::KeepCurrentWo> savedWo_;
};

// Opens a new history window modally and unloads it afterwards. fromWorkorder: the window
// starts with the caller's customer name and VIN in the search boxes.
void ShowWoHistory(bool fromWorkorder);

} // namespace workorders
