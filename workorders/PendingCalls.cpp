// workorders/PendingCalls.cpp -- calls into windows that are not part of the program yet.
#include "workorders/PendingCalls.h"

#include "platform/ui/Application.h"

namespace workorders {

void ShowNotAvailable() { ui::MsgBox(NotAvailableText); }

int16_t WoCopies = 0;

bool AskWoCopies() {
    ShowNotAvailable();
    return false;
}

void PrintWorkorderNow() { ShowNotAvailable(); }

void PopupMainMenu(ui::Form& form) {
    (void)form;
    ShowNotAvailable();
}

void PopupFontMenu(ui::Form& form) {
    (void)form;
    ShowNotAvailable();
}

bool AskWoNumber(int32_t& number) {
    (void)number;
    ShowNotAvailable();
    return false;
}

bool ChooseNewWoType() {
    ShowNotAvailable();
    return false;
}

bool ChooseNewWoCustomer() {
    ShowNotAvailable();
    return false;
}

void ChooseNewWoVehicle() { ShowNotAvailable(); }

std::string ChooseNewWoPricing() {
    ShowNotAvailable();
    return "Retail";
}

} // namespace workorders
