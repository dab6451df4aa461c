// scheduler/gallery_convert.cpp -- the vehicle dialog as Convert to WO shows it: the
// estimate's vehicle on a blank record, Save the default button.
#include <memory>

#include "customers/frmVehEdit.h"
#include "scheduler/ConvertToWo.h"
#include "scheduler/Estimates.h"
#include "stores/Customers.h"
#include "testing/gallery/Gallery.h"

namespace scheduler {
namespace {

gallery::Entry convertVehicle{"XVSched_frmVehEdit_convert", [](gallery::Shop&) {
    EstimateRec = EstimateRecord{};
    EstimateRec.VehYear = "2011";
    EstimateRec.VehMake = "Corvane";
    EstimateRec.VehModel = "Tallis";
    EstimateRec.VehVIN = "1CV4TL2B5BW118902";
    EstimateRec.VehLic = "KZT 481";
    EstimateRec.VehDate = "11/02/2026";
    EstimateRec.VehMileage = "91250";
    EstimateRec.VehEng = "2.4L";
    EstimateRec.VehTrans = "AUTO";
    Customers::CurrCust.Record.CustomerNumber = 1042;
    Customers::CurrCust.Record.Lastname = "MARLOWE";
    Customers::CurrCust.Record.Firstname = "ADA";
    LoadVehRecFromEst();
    auto f = std::make_unique<customers::frmVehEdit>();
    f->Caption = "Convert to WO - Vehicle Information";
    f->IsNew = false;
    return f;
}};

} // namespace
} // namespace scheduler
