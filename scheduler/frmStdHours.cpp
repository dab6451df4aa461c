// scheduler/frmStdHours.cpp -- the standard hours dialog.
#include "scheduler/frmStdHours.h"

#include <array>

#include "platform/basic/Format.h"
#include "platform/data/Recordset.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/ButtonRoles.h"
#include "scheduler/EstBooking.h"
#include "scheduler/SchedDatabase.h"

namespace scheduler {

namespace {

// Edits eight whole numbers, the hours of seven weekdays and a fudge factor, that live in one
// database row. Column names, captions and text boxes share one index, 0 for Sunday to 7 for the
// fudge factor, so the three must stay in the same order. Form_Load fills the boxes from the row.
// cmdOK_Click converts all eight before it touches the database, so a refused number leaves the
// stored row whole.
constexpr std::array<const char*, 8> Columns = {"SunHours", "MonHours", "TueHours", "WedHours",
                                                "ThuHours", "FriHours", "SatHours", "FudgeFactor"};
constexpr std::array<const char*, 8> Names = {"Sunday",   "Monday", "Tuesday",  "Wednesday",
                                              "Thursday", "Friday", "Saturday", "Fudge Factor"};

// Closes the result set if an earlier use left it open and runs the query again, so the caller
// sees current data. The caller has to close what it gets.
data::Recordset& StandardRow() {
    data::Recordset& rs = de().ResultSet("GetStdHours");
    if (rs.IsOpen()) rs.Close();
    return de().Run("GetStdHours");
}

} // namespace

frmStdHours::frmStdHours() : ui::Form("frmStdHours") {
    Caption = "Standard Hours";
    UseOkCancelKeys(&cmdOK, &cmdCancel);
    UseMinimumSize(9105, 4500);
    Use(ui::StandardWindow);
    MinButton = false;
    for (int k = 0; k < 8; ++k) {
        lblDay[k].Caption = Names[static_cast<size_t>(k)];
        txtHours[k].Alignment = ui::vbRightJustify;
    }
    lblExplain1.Caption = "Standard hours are the total of all mechanics' hours on that weekday: two mechanics "
                          "working 8 hours each give 16 hours.";
    lblExplain2.Caption = "Enter 0 for the days the shop is normally closed.";
    // The example works out as 10 percent of 40, which is 4, taken off and added: 36 to 44.
    lblExplain3.Caption = "Fudge factor: with 40 available hours and a fudge factor of 10 (percent), a day with "
                          "36 to 44 scheduled hours is good.";
    for (ui::Label* l : {&lblExplain1, &lblExplain2, &lblExplain3}) l->WordWrap = true;
    cmdOK.UseRole(common::OkRole.WithTip("Save <F10>"), [this] { cmdOK_Click(); });
    cmdCancel.UseRole(common::CancelRole, [this] { cmdCancel_Click(); });
    // Enter walks down the boxes in index order and ends on the OK button.
    UseEnterMovesOn({&txtHours[0], &txtHours[1], &txtHours[2], &txtHours[3], &txtHours[4], &txtHours[5], &txtHours[6],
                     &txtHours[7], &cmdOK});

    ui::Layout lay(*this);
    lay.CaptionWidth = 1200;
    lay.RowGap = 150;
    for (int k = 0; k < 8; ++k) lay.Row(lblDay[k], txtHours[k], 800);
    lay.NextColumn();
    lay.Wide(lblExplain1, 6000, 435);
    lay.Wide(lblExplain2, 6000);
    lay.Space(1800);
    lay.Wide(lblExplain3, 6000, 435);
    lay.Buttons({&cmdOK, &cmdCancel});
    lay.Fit();
}

void frmStdHours::Form_Load() {
    data::Recordset& rs = StandardRow();
    // The end-of-data test comes first, so no field is read when there is no row. A missing row
    // and a null column both show as "0".
    for (int k = 0; k < 8; ++k)
        txtHours[k].SetText(rs.IsEOF() || rs[Columns[static_cast<size_t>(k)]].IsNull()
                                ? "0"
                                : basic::Format(rs[Columns[static_cast<size_t>(k)]].Long(), "0"));
    rs.Close();
}

void frmStdHours::cmdOK_Click() {
    std::array<int32_t, 8> values{};
    // The first number that fails stops the save: the message names its day, the focus goes to its
    // box and the dialog stays open. A failure at index 1 speaks of "Monday".
    for (int k = 0; k < 8; ++k)
        if (!WholeHoursOf(txtHours[k].Text(), values[static_cast<size_t>(k)])) {
            ui::MsgBox(std::string("The value for ") + Names[static_cast<size_t>(k)] + " is too large.",
                       ui::vbInformation, Caption);
            txtHours[k].SetFocus();
            return;
        }
    {
        data::Recordset& rs = StandardRow();
        // Closes the result set when the block ends, before the form hides, and also when the
        // update throws.
        data::RecordsetCloser closer(rs);
        // With no row yet, one is added under number 1; otherwise the assignments below change the
        // row that was found.
        if (rs.IsEOF()) {
            rs.AddNew();
            rs["RecNum"] = 1;
        }
        for (size_t k = 0; k < 8; ++k) rs[Columns[k]] = values[k];
        rs.Update();
    }
    Hide();
}

void frmStdHours::cmdCancel_Click() { Hide(); }

} // namespace scheduler
