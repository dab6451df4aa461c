// scheduler/gallery_printing.cpp -- the estimate disclaimer editor and the printed estimate,
// disclosure and worksheet in the gallery.
#include <filesystem>
#include <memory>

#include "platform/os/Clock.h"
#include "platform/print/HeadlessBackend.h"
#include "common/Globals.h"
#include "common/LookupLists.h"
#include "common/SystemRecords.h"
#include "customers/rptGeneric.h"
#include "scheduler/EstimatePrint.h"
#include "scheduler/Estimates.h"
#include "scheduler/SchedDatabase.h"
#include "scheduler/frmDisclaimer.h"
#include "scheduler/rptEstimate.h"
#include "scheduler/rptWorksheet.h"
#include "stores/Customers.h"
#include "testing/FileBytes.h"
#include "testing/gallery/PrintedPage.h"

namespace scheduler {
namespace {

// Shows the disclaimer editor and the first page of the printed estimate, with and without
// disclosure, and of the worksheet. The printed entries keep a ShownEstimate alive while they
// build, initialise and render a layout: it books an estimate, fills the globals EstimateRec,
// CurrCust and SysRec, and puts the old contents back when it goes. This text is written to
// DISC_EST.TXT for the entries that need it and the file is removed once it has been read.
const char* const DisclaimerText =
    "Estimates are good for 30 days. Prices of parts may change without notice.\r\n"
    "Additional work found during the repair is only done with your approval.\r\n"
    "Not responsible for loss or damage to cars or articles left in cars.\r\n";

gallery::Entry disclaimer{"frmDisclaimer", [](gallery::Shop& shop) {
    const std::string path = shop.DataDir + "DISC_EST.TXT";
    testsupport::WriteFileBytes(path, DisclaimerText);
    auto f = std::make_unique<frmDisclaimer>();
    // Loaded here and not left to the first showing, because the file is deleted on the next line.
    f->Load();
    std::filesystem::remove(path);
    return std::unique_ptr<ui::Form>(std::move(f));
}};

// An estimate of a customer with its vehicle, a few labor and part lines and a note, as the
// detail view would hold it.
class ShownEstimate {
public:
    // The three globals are copied in the initialiser list, before the body changes any of them;
    // the destructor relies on these copies.
    ShownEstimate() : estimate_(EstimateRec), customer_(Customers::CurrCust), record_(common::SysRec) {
        de().SetDatabase(common::DataDir + "XVSched.mdb");
        const int32_t n = CreateEstimate(os::Today(), EstScheduled);
        // After the estimate's number was taken, which reads the record afresh.
        common::SysRec.extra_company_name = "Brakes - Tires - Alignment";
        common::SysRec.company_phone2 = "(217) 555-0199";
        common::SysRec.state_reg_number = "State Reg. ARD 004711";
        // 250 hundredths of an hour at 9500 make 23750, that is 2.50 x 95.00 = 237.50.
        de().Run("AddLabor", {n, 1, std::string("FRONT BRAKES\tReplace pads and resurface rotors"), 250, 9500, 23750, 7})
            .Close();
        de().Run("AddLabor", {n, 2, std::string("OIL CHANGE"), 50, 9500, 4750, 3}).Close();
        // Loading fills EstimateRec, so the vehicle fields are set only after it; set earlier,
        // they would be overwritten.
        LoadEstimate(n);
        EstimateRec.VehYear = "2011";
        EstimateRec.VehMake = "Corvane";
        EstimateRec.VehModel = "Tallis";
        EstimateRec.VehVIN = "1CV4TAL55BH123456";
        EstimateRec.VehLic = "ABC 123";
        EstimateRec.VehMileage = "91250";
        EstimateRec.VehEng = "2.4L";
        EstimateRec.VehTrans = "AUTO";
        EstimateRec.VehDate = "06/01/2026";
        Customers::CustRec& c = Customers::CurrCust.Record;
        // Cleared as a whole first, so that fields not set below, such as the spouse, do not keep
        // an earlier customer's text.
        c = Customers::CustRec{};
        c.Firstname = "Ada";
        c.Lastname = "Fenwick";
        c.Address = "4 Elm Rd";
        c.City = "Springfield";
        c.State = "IL";
        c.Zip = "62704";
        c.HomePhone = "555-1000";
        c.WorkPhone = "555-2000";
        c.WorkExt = "12";
    }
    ~ShownEstimate() {
        EstimateRec = estimate_;
        Customers::CurrCust = customer_;
        common::SysRec = record_;
    }

private:
    // Full copies and not references, since the originals are changed while this object lives.
    EstimateRecord estimate_;
    Customers::CurrCustRec customer_;
    common::SysRecord record_;
};

std::unique_ptr<ui::Form> PrintedEstimate(gallery::Shop& shop, bool withDisclosure, const std::string& name,
                                          const std::string& caption) {
    // Has to outlive Initialize and Render, which work from the globals it fills; they are
    // restored when the function returns, with the page already rendered.
    ShownEstimate shown;
    data::Recordset rows = MakeEstimatePrintRs();
    AddEstimatePrintRows(rows, EstimateRec.EstimateNumber, true, "17.10");
    // Typed to fit the two labor lines: 237.50 + 47.50 = 285.00, and with 17.10 tax 302.10. A
    // change to the labor in ShownEstimate has to be carried over here.
    auto rpt = MakeRptEstimate(withDisclosure, {"285.00", "0.00", "0.00", "0.00", "17.10", "302.10"});
    rpt->Initialize();
    // The layout holds only a pointer, so rows must stay in scope until Render has returned.
    rpt->DataSource = &rows;
    return gallery::FirstPageOf(rpt->Render(), shop, name, caption);
}

gallery::Entry printedEstimate{"print-estimate", [](gallery::Shop& shop) {
    // Written before the layout is initialised, because that is when EstimateDisclaimerText looks
    // for the file, and removed only after the page is made.
    testsupport::WriteFileBytes(shop.DataDir + "DISC_EST.TXT", DisclaimerText);
    auto page = PrintedEstimate(shop, false, "print-estimate", "Printed estimate");
    std::filesystem::remove(shop.DataDir + "DISC_EST.TXT");
    return page;
}};

gallery::Entry printedDisclosure{"print-estimate-disclosure", [](gallery::Shop& shop) {
    // Writes no disclaimer file, so unless the data directory has one of its own the footer falls
    // back to the work order disclaimer.
    return PrintedEstimate(shop, true, "print-estimate-disclosure", "Printed estimate with the disclosure");
}};

gallery::Entry printedWorksheet{"print-worksheet", [](gallery::Shop& shop) {
    ShownEstimate shown;
    WorksheetSource source;
    source.EstimateNumber = EstimateRec.EstimateNumber;
    source.Comments = "Customer waits; squeal from the front left";
    // Typed by hand to mirror the labor booked in ShownEstimate: employee 7 with 2.50 hours,
    // employee 3 with 0.50.
    source.LaborLines = {"000007 2.50 95.00 237.50", "       FRONT BRAKES", "       Replace pads and resurface rotors",
                         "000003 0.50 95.00 47.50", "       OIL CHANGE"};
    source.PartLines = {"BP-220                Brake pads, front        1   48.95   48.95"};
    data::Recordset rows = customers::MakeReportLines();
    // Default options are passed and not the global PrintOptions, so what the frmPrintOptions
    // entry sets there does not change this page.
    AppendDataLines(rows, WorksheetLines(source, PrintOptionsRec{}));
    AppendDataLines(rows, {"***** Vehicle Summary *****",
                           "Workorder: 001234 11/05/2026 Mileage: 88000 Customer: Fenwick, Ada",
                           "OF-1                  Oil filter                                       1"});
    auto rpt = MakeRptWorksheet(true);
    rpt->Initialize();
    rpt->DataSource = &rows;
    return gallery::FirstPageOf(rpt->Render(), shop, "print-worksheet", "Printed worksheet");
}};

} // namespace
} // namespace scheduler
