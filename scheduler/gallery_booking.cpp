// scheduler/gallery_booking.cpp -- the dialogs that book and move estimates, in the gallery.
// What they read from the shop is booked six weeks ahead, so that the main window's week of
// today keeps its picture.
#include <memory>

#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/data/Recordset.h"
#include "platform/os/Clock.h"
#include "common/Globals.h"
#include "scheduler/EstBooking.h"
#include "scheduler/Estimates.h"
#include "scheduler/SchedDatabase.h"
#include "scheduler/SchedSettings.h"
#include "scheduler/SchedStartUp.h"
#include "scheduler/frmContinue.h"
#include "scheduler/frmEstStatus.h"
#include "scheduler/frmFind.h"
#include "scheduler/frmMain.h"
#include "scheduler/frmReschedule.h"
#include "scheduler/frmExceptionDays.h"
#include "scheduler/frmStdHours.h"
#include "scheduler/frmTechHours.h"
#include "testing/gallery/Gallery.h"

namespace scheduler {
namespace {

// Registers one gallery entry per booking dialog, each pairing a name with a function that
// prepares what the dialog reads and hands back the form. Preparation takes one of three routes:
// globals such as EstimateRec are set, rows are written to XVSched.mdb, or a subclass replaces
// Form_Load and fills the controls itself. Entries that use the database call UseShopDatabase
// before anything else, and rows are in place before the form is made. Ahead counts days from
// today.
constexpr int32_t Ahead = 42;

void UseShopDatabase() { de().SetDatabase(common::DataDir + "XVSched.mdb"); }

gallery::Entry estStatus{"frmEstStatus", [](gallery::Shop&) {
    // Both records are reset before the fields below are set, so that nothing another entry left
    // in these globals shows up here.
    StatusOptions = StatusOptionsRec{};
    StatusOptions.RescheduledAllow = "N";
    EstimateRec = EstimateRecord{};
    EstimateRec.EstimateNumber = 1042;
    EstimateRec.SchedDate = os::Today();
    EstimateRec.Status = EstInProgress;
    return std::make_unique<frmEstStatus>();
}};

gallery::Entry reschedule{"frmReschedule", [](gallery::Shop&) {
    RescheduleDate = os::Today() + 5;
    return std::make_unique<frmReschedule>();
}};

// The employees of a small shop, as the employee list shows them.
class GalleryContinue : public frmContinue {
    void Form_Load() override {
        // Emptied before the value is set, so that a Click raised by the change finds no handler
        // to run.
        Check1.Click = {}; // the list below stands in for the employee file
        Check1.SetValue(ui::vbChecked);
        EmpList.AddItem(" None");
        for (const char* name : {"ABLE, ANDY", "BAKER, BEN", "CRUZ, CARLA"}) {
            // Taken before the row is added: " None" already holds row 0, so ABLE gets 1, BAKER 2
            // and CRUZ 3, and row and employee number agree.
            const int32_t number = EmpList.ListCount();
            // The name is padded to 31 characters so that the six digits start in column 32 on
            // each row: "BAKER, BEN", 21 spaces, "000002".
            EmpList.AddItem(basic::LSet(name, 31) + basic::Format(number, "000000"));
        }
        // Row 2 is BAKER, BEN, because " None" counts as row 0.
        EmpList.SetListIndex(2);
        txtHours.SetText("1.50");
    }
};

gallery::Entry continueEstimate{"frmContinue", [](gallery::Shop&) {
    auto f = std::make_unique<GalleryContinue>();
    f->ShowDay = os::Today();
    return f;
}};

gallery::Entry stdHours{"frmStdHours", [](gallery::Shop&) {
    UseShopDatabase();
    return std::make_unique<frmStdHours>();
}};

gallery::Entry specialDays{"frmSpecialDays", [](gallery::Shop&) {
    UseShopDatabase();
    // The day offsets come to 42, 45 and 59 days from today.
    const struct {
        int32_t day;
        int hours;
        const char* why;
    } days[] = {{Ahead, 0, "Shop closed - holiday"}, {Ahead + 3, 8, "Two mechanics at training"},
                {Ahead + 17, 20, "Saturday open house"}};
    for (const auto& d : days) {
        data::Recordset& rs = de().ResultSet("SpecialDaysByDate");
        // The named result set is shared by all runs of the command, so one left open is closed
        // before the next run.
        if (rs.IsOpen()) rs.Close();
        de().Run("SpecialDaysByDate", {data::Value::Date(os::Today() + d.day)});
        // A row is added only when the date has none. Opening the entry twice on one day therefore
        // adds nothing the second time, and a row already there keeps its hours and text.
        if (rs.IsEOF()) {
            rs.AddNew();
            rs["SpecialDate"] = data::Value::Date(os::Today() + d.day);
            rs["SpecialHours"] = d.hours;
            rs["SpecialDesc"] = std::string(d.why);
            rs.Update();
        }
        rs.Close();
    }
    return std::make_unique<frmSpecialDays>();
}};

// A customer with a spouse and two vehicles, and its estimates listed.
class GalleryFind : public frmFind {
    void Form_Load() override {
        std::vector<FindCustomerEntry> entries;
        AddFindCustomerEntries("ABBOTT,ALAN", ",", 17, entries);
        AddFindCustomerEntries("GARCIA,MARIA", ",LUIS", 42, entries);
        AddFindCustomerEntries("NGUYEN,TAM", ",", 58, entries);
        for (const FindCustomerEntry& e : entries) {
            Combo1.AddItem(e.Text);
            // NewIndex is the row just added, so the number lands on the right row wherever the
            // list put it.
            Combo1.SetItemData(Combo1.NewIndex(), e.Number);
        }
        Combo1.SetListIndex(1);
        Combo2.AddItem(" All Vehicles");
        Combo2.AddItem(FindVehicleEntry("2014", "Corvane", "Tallis", "KXR 221", "1CVTL4A2XEN004211"));
        Combo2.AddItem(FindVehicleEntry("2019", "Brant", "Ridgeline", "MGR 908", "2BRRL9C55KB100908"));
        Combo2.SetListIndex(0);
        const int32_t today = os::Today();
        auto head = [](int32_t day, const char* vehicle) {
            // The ten characters of the date are padded to 12, so the vehicle starts in column 13.
            return basic::LSet(basic::Format(day, "mm/dd/yyyy"), 12) + vehicle;
        };
        // Each row carries its estimate's number, the blank separators included, so the first four
        // rows all give 2101. Job rows open with a status column 12 characters wide, which is why
        // the last one reads "Estimate Onl".
        const std::pair<int32_t, std::string> lines[] = {
            {2101, head(today + 3, "2019 Brant Ridgeline")},
            {2101, "Scheduled   000003 REPLACE FRONT BRAKE PADS AND ROTORS"},
            {2101, "            000003 BRAKE FLUID FLUSH"},
            {2101, "            "},
            {1877, head(today - 40, "2014 Corvane Tallis")},
            {1877, "Completed   000001 OIL AND FILTER CHANGE"},
            {1877, "            "},
            {1502, head(today - 95, "2014 Corvane Tallis")},
            {1502, "Estimate Onl"},
        };
        for (const auto& [number, line] : lines) {
            List1.AddItem(line);
            List1.SetItemData(List1.NewIndex(), number);
        }
        // Fixed text: it has to agree with the different numbers above (2101, 1877, 1502) when
        // rows are added or removed.
        lblResults.Caption = "Total estimates = 3";
        List1.SetListIndex(0);
    }
};

gallery::Entry find{"frmFind", [](gallery::Shop&) { return std::make_unique<GalleryFind>(); }};

gallery::Entry techHours{"frmTechHours", [](gallery::Shop&) {
    UseShopDatabase();
    LoadTechRecordset();
    const struct {
        int number;
        const char* name;
    } staff[] = {{1, "ABLE, ANDY"}, {2, "BAKER, BEN"}, {3, "CRUZ, CARLA"}};
    for (const auto& s : staff) {
        TechRs.AddNew();
        TechRs["Number"] = s.number;
        TechRs["Name"] = std::string(s.name);
        TechRs["DateTerminated"] = -1;
        TechRs.Update();
    }
    // 43 days ahead, which keeps clear of the dates the frmSpecialDays entry books (42, 45 and
    // 59).
    const int32_t day = os::Today() + Ahead + 1;
    // Hours are in hundredths. Mechanic 1 has two jobs, 350 and 150, which add up to 5.00 hours;
    // mechanic 2 has none, and mechanic 0 is the unassigned line.
    const struct {
        int mechanic, hours;
        const char* job;
    } labor[] = {{1, 350, "Timing belt"}, {1, 150, "Brake pads"}, {3, 600, "Transmission service"}, {0, 100, "Wipers"}};
    for (const auto& l : labor) {
        const int32_t n = CreateEstimate(day, EstScheduled);
        // The amount is hours times rate: 350 hundredths at 9500 is 350 * 95 = 33250.
        de().Run("AddLabor", {n, 1, std::string(l.job), l.hours, 9500, l.hours * 95, l.mechanic}).Close();
    }
    auto f = std::make_unique<frmTechHours>();
    f->SelectMode = true;
    f->ShowDate = day;
    return f;
}};

} // namespace
} // namespace scheduler
