// shell/frmWOCounts.cpp -- the work-order counts window.
#include "shell/frmWOCounts.h"

#include "platform/basic/Format.h"
#include "platform/ui/Layout.h"
#include "common/WindowState.h"

namespace shell {

using namespace common;

// Shows four shared work-order counts as plain numbers, reading them once on load and again on
// each five-second tick. It never changes the counts, so a new value appears at the next tick.
frmWOCounts::frmWOCounts() : ui::Form("frmWOCounts") {
    Caption = "WO Counts";
    UseSavedState();
    UseMinimumSize(2280, 1545);
    const char* captions[] = {"Open", "Closed", "On Account", "Estimates"};
    ui::Label* values[] = {&lblOpen, &lblClosed, &lblOnAccount, &lblEstimates};
    ui::Layout lay(*this);
    // Captions and value labels are paired by index, so both arrays must keep the same order.
    for (int i = 0; i < 4; ++i) {
        Label1[i].Caption = captions[i];
        values[i]->Alignment = ui::vbRightJustify;
        values[i]->Caption = "0";
        lay.Row(Label1[i], *values[i], 600);
    }
    lay.Fit();
    Timer1.Tick = [this] { Timer1_Timer(); };
}

void frmWOCounts::Form_Load() {
    // Read before the timer starts; otherwise the labels would stay at "0" for the first five
    // seconds.
    RefreshCounts();
    Timer1.SetInterval(5000);
    Timer1.SetEnabled(true);
}

void frmWOCounts::Timer1_Timer() {
    // Stopped while refreshing, so a slow refresh never overlaps the next one.
    Timer1.SetEnabled(false);
    RefreshCounts();
    Timer1.SetEnabled(true);
}

void frmWOCounts::RefreshCounts() {
    // The "0" format writes no thousands separators: 1234567 stays 1234567.
    lblOpen.Caption = basic::Format(WoCounts.Open, "0");
    lblClosed.Caption = basic::Format(WoCounts.Closed, "0");
    lblOnAccount.Caption = basic::Format(WoCounts.OnAccount, "0");
    lblEstimates.Caption = basic::Format(WoCounts.Estimates, "0");
}

} // namespace shell
