// purchasing/PoPendingCalls.cpp -- "not available yet" for the windows still to come.
#include "purchasing/PoPendingCalls.h"

#include "platform/ui/Application.h"

namespace purchasing {

void ShowNotAvailable() { ui::MsgBox(NotAvailableText, ui::vbOKOnly + ui::vbInformation); }

bool AskPoPartLine(bool, PoPartTexts&) {
    ShowNotAvailable();
    return false;
}

bool AskPoHeader(bool) {
    ShowNotAvailable();
    return false;
}

bool AskPoStatus() {
    ShowNotAvailable();
    return false;
}

bool AskPoLink() {
    ShowNotAvailable();
    return false;
}

void PrintPurchaseOrder() { ShowNotAvailable(); }

// Nothing can be queued until the part line dialog exists.
int PendingStickerCount() { return 0; }
void ResetStickerQueue() {}
void PrintPendingStickers() {}

int32_t WaitForPartNotice(const std::string&) {
    ShowNotAvailable();
    return -1;
}

bool AskOldPoNumber(std::string&, bool&) {
    ShowNotAvailable();
    return false;
}

bool AskPoSublet(const std::string&, PoExtraFields&) {
    ShowNotAvailable();
    return false;
}

bool AskPoCredit(const std::string&, bool, PoCreditFields&) {
    ShowNotAvailable();
    return false;
}

bool AddPartForPo(std::string&) {
    ShowNotAvailable();
    return false;
}

void RunInventoryMaintenance(const std::string&) { ShowNotAvailable(); }

bool PickReorderParts(std::vector<std::pair<std::string, std::string>>&) {
    ShowNotAvailable();
    return false;
}

} // namespace purchasing
