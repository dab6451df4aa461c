// customers/VehicleMaintenance.cpp -- the vehicle loop.
#include "customers/VehicleMaintenance.h"

#include <memory>

#include "customers/frmVehEdit.h"
#include "customers/frmVehList.h"
#include "platform/ui/Constants.h"
#include "stores/Vehicles.h"

namespace customers {

namespace {

int16_t lastChoice = 0;

// The work-order editor reads the answer as its PendingWoEditAction; it is kept here
// until that word is wired to this loop.
void SetPendingWoEditAction(int16_t action) { lastChoice = action; }

// The editor on CurrVeh; true when it was closed by Save.
bool RunVehicleEditor(bool isNew) {
    auto editor = std::make_unique<frmVehEdit>();
    editor->IsNew = isNew;
    editor->Show(ui::vbModal);
    const bool saved = editor->Saved;
    editor->Unload();
    return saved;
}

} // namespace

int16_t VehicleChoice() { return lastChoice; }

void VehicleMaintenance() {
    auto list = std::make_unique<frmVehList>();
    for (;;) {
        list->Show(ui::vbModal);
        SetPendingWoEditAction(0);
        if (!list->Chosen) break;
        if (list->NewRequested) {
            if (RunVehicleEditor(true) && Vehicles::SaveVehicle()) {
                int32_t offset = Vehicles::CurrVehOffset;
                list->AddVehToRS(offset);
            }
            continue;
        }
        if (list->EditRequested) {
            if (RunVehicleEditor(false) && Vehicles::WriteVehicle()) {
                int32_t offset = Vehicles::CurrVehOffset;
                list->ReplaceVehInRS(offset);
            }
            if (list->SelectRequested) {
                SetPendingWoEditAction(3);
                break;
            }
            continue;
        }
        // Select on a list without rows: a blank vehicle.
        SetPendingWoEditAction(3);
        break;
    }
    list->Unload();
}

} // namespace customers
