// scheduler/gallery_estlines.cpp -- the estimate's notes, sublets, waste and follow-ups windows in
// the gallery, each on a few rows of one estimate.
#include <memory>

#include "common/Globals.h"
#include "scheduler/SchedDatabase.h"
#include "scheduler/frmEstFollowup.h"
#include "scheduler/frmEstNotes.h"
#include "scheduler/frmEstSublets.h"
#include "testing/gallery/Gallery.h"

namespace scheduler {
namespace {

// Puts a few rows on one fixed estimate number and opens the notes, sublets and waste windows for
// it. Each of these entries selects the database, deletes the rows an earlier opening left, adds
// them again and then labels the form, so reopening shows the same rows and not more of them. The
// follow-up window takes another way: its subclass adds lines to the list after the normal load
// and writes nothing itself.
constexpr int32_t GalleryEstimate = 900001;

void UseGalleryDatabase() { de().SetDatabase(common::DataDir + "XVSched.mdb"); }

// A template because it needs nothing of the form but the two labels.
template <class F>
void Label(F& f) {
    f.lblCustName.Caption = "PAT SMITH";
    // The same number as GalleryEstimate, typed as text; the two have to change together.
    f.lblEstimateNumber.Caption = "900001";
}

workorders::ExtraRec Row(const char* vendor, const char* invoice, int32_t cost, int32_t price, const char* d1,
                         const char* d2) {
    // Fields not set below keep the defaults of ExtraRec.
    workorders::ExtraRec r;
    r.Vendor = vendor;
    r.VendorInvoice = invoice;
    r.Cost = cost;
    r.Price = price;
    r.Desc1 = d1;
    r.Desc2 = d2;
    r.Taxable = "Yes";
    return r;
}

gallery::Entry notes{"frmEstNotes", [](gallery::Shop&) {
    UseGalleryDatabase();
    de().Run("DeleteNote", {GalleryEstimate, 1});
    de().Run("DeleteNote", {GalleryEstimate, 2});
    AddNoteRow(GalleryEstimate, 0, {"CUSTOMER WILL WAIT IN THE LOBBY", "CALL BEFORE ANY WORK OVER $200"});
    AddNoteRow(GalleryEstimate, 0, {"KEYS IN THE DROP BOX"});
    auto f = std::make_unique<frmEstNotes>();
    Label(*f);
    return f;
}};

gallery::Entry sublets{"frmEstSublets", [](gallery::Shop&) {
    UseGalleryDatabase();
    for (int32_t n : {1, 2}) DeleteExtraRow(SubletRows, GalleryEstimate, n);
    AddExtraRow(SubletRows, GalleryEstimate, 0, Row("TIRE SHOP", "A-17", 4000, 5500, "Mount and balance four tires", ""));
    AddExtraRow(SubletRows, GalleryEstimate, 0, Row("SURCHARGE", "", 350, 350, "SHOP SUPPLIES", ""));
    auto f = std::make_unique<frmEstSublets>(EstSubletsDesign);
    Label(*f);
    return f;
}};

gallery::Entry waste{"frmEstWaste", [](gallery::Shop&) {
    UseGalleryDatabase();
    // Waste rows are deleted as 0 and 1 where sublets are 1 and 2; the adds below differ to match,
    // passing -1 where sublets pass 0.
    for (int32_t n : {0, 1}) DeleteExtraRow(WasteRows, GalleryEstimate, n);
    AddExtraRow(WasteRows, GalleryEstimate, -1, Row("Waste Disposal Fee", "", 250, 750, "Disposal Fee for: OIL", ""), 0);
    AddExtraRow(WasteRows, GalleryEstimate, -1, Row("SHOP RAGS", "", 100, 300, "Rags and absorbent", "Floor dry"), 0);
    auto f = std::make_unique<frmEstSublets>(EstWasteDesign);
    Label(*f);
    return f;
}};

// Two reminders of the estimate's vehicle; the shop's follow-up file stays as it is.
class GalleryFollowup : public frmEstFollowup {
protected:
    void Form_Load() override {
        // The normal load comes first, so that the reminders are added to a list it has finished
        // with.
        frmEstFollowup::Form_Load();
        for (const char* line : {"01/15/2027 FRONT BRAKE INSPECTION", "03/01/2027 OIL CHANGE\tROTATE TIRES"}) {
            List1.AddItem(line);
            List1.SetItemData(List1.NewIndex(), List1.NewIndex());
        }
        List1.SetSelected(0, true);
    }
};

gallery::Entry followups{"frmEstFollowup", [](gallery::Shop&) { return std::make_unique<GalleryFollowup>(); }};

} // namespace
} // namespace scheduler
