// purchasing/frmMessage.cpp -- the part-data wait notice.
#include "purchasing/frmMessage.h"

#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/ButtonRoles.h"
#include "stores/Inventory.h"

namespace purchasing {

// Polls the inventory cache on a short timer until FindInvTag returns an index for PartNumber,
// then hides the window, so that index stays in PartIndex for the caller. Loading starts the
// polling; a hit, a confirmed cancel or unloading stops it. PartNumber has to be set before the
// first tick.
frmMessage::frmMessage() : ui::Form("frmMessage") {
    Caption = "Quorlix Message";
    UseOkCancelKeys(nullptr, &cmdCancel);
    UseMinimumSize(5775, 1935);
    Use(ui::SavedState | ui::GlobalKeys);
    MinButton = MaxButton = false;
    for (ui::Label* l : Msg.Elements()) l->Alignment = ui::vbCenter;
    Msg[0].Font.Bold = true;
    cmdCancel.UseRole(common::CancelRole.WithCaption("Cancel Wait").WithTip(""), [this] { cmdCancel_Click(); });
    Timer1.SetEnabled(false);
    Timer1.SetInterval(15);

    ui::Layout lay(*this);
    for (ui::Label* l : Msg.Elements()) lay.Wide(*l, 5415, 255);
    lay.Buttons({&cmdCancel});
    lay.Fit();

    Timer1.Tick = [this] { Timer1_Timer(); };
}

void frmMessage::Form_Load() {
    PartIndex = -1;
    Timer1.SetEnabled(true);
}

void frmMessage::Form_Unload(bool& Cancel) {
    (void)Cancel;
    Timer1.SetEnabled(false);
}

void frmMessage::Timer1_Timer() {
    // Each tick searches the cache as far as the background load has filled it.
    PartIndex = Inventory::FindInvTag(PartNumber);
    if (PartIndex == -1) return;
    Timer1.SetEnabled(false);
    Hide();
}

void frmMessage::cmdCancel_Click() {
    // The timer stands still while the question is open, so no tick can find the part and hide the
    // window behind it. Any answer but Yes starts it again.
    Timer1.SetEnabled(false);
    if (ui::MsgBox("Are you sure you wish to cancel the wait?", ui::vbYesNo | ui::vbQuestion, "Waiting...") ==
        ui::vbYes) {
        PartIndex = -1;
        Hide();
        return;
    }
    Timer1.SetEnabled(true);
}

} // namespace purchasing
