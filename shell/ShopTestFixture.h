// shell/ShopTestFixture.h -- what the whole-shop tests (a day, a month) share: a new shop's
// main program started and closed, the part and vendor windows worked by a scripted
// operator, and the data directory's files and records read back afterwards. Test code only.
#pragma once

#include <functional>

#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/print/Document.h"
#include "platform/ui/User.h"
#include "customers/frmCustEdit.h"
#include "customers/frmCustSearch.h"
#include "customers/frmVehEdit.h"
#include "customers/frmVehList.h"
#include "inventory/frmInvAdd.h"
#include "inventory/frmInvEdit.h"
#include "inventory/frmInvKit.h"
#include "inventory/frmInvKitAdd.h"
#include "inventory/frmInvList.h"
#include "purchasing/frmPOList.h"
#include "purchasing/frmPOPart.h"
#include "purchasing/frmPOTotals.h"
#include "purchasing/frmVendorAdd.h"
#include "purchasing/frmVendorList.h"
#include "shell/StartUp.h"
#include "shell/StartUpTestSupport.h"
#include "stores/Customers.h"
#include "stores/InvUpdates.h"
#include "stores/Inventory.h"
#include "stores/PoLinks.h"
#include "stores/PurchaseOrders.h"
#include "stores/RcvLog.h"
#include "stores/Vehicles.h"
#include "stores/Vendors.h"
#include "stores/WorkOrders.h"
#include "workorders/dialogs/frmWOPart.h"
#include "workorders/editor/WoLaborFollowups.h"
#include "platform/basic/Strings.h"

namespace shell::test {

// What the record stores hold in memory for the process, forgotten as when it ends.
inline void ResetStoreStates() {
    // The eight resets cover state that outlives the windows. Without them a second Start in the
    // same test process would see records left in memory by the first run, and a test could pass
    // although the data files do not hold them. A store that gains process-wide state needs its
    // reset added here.
    Inventory::ResetInvUpdateState();
    Inventory::ResetInventoryState();
    Customers::ResetCustomerState();
    Vehicles::ResetVehicleState();
    Vendors::ResetVendorState();
    WorkOrders::ResetWorkOrderState();
    PurchaseOrders::ResetPurchaseOrderState();
    PurchaseOrders::ResetPoLinkState();
}

// The Expect methods, PickPart and SavePartDialog only register handlers for windows that are
// still to open. The caller then has to make the click that opens the first of them. AddVendor and
// AddCustomerAndVehicle take the main window because they make that menu click themselves.
class ShopTest : public ShellEnvTest {
protected:
    using User = ui::User;

    // Quit goes first, while the base fixture is still up. If a test has already called Quit, it
    // runs a second time here, so each of its steps must cope with nothing being left to drop.
    void TearDown() override {
        Quit();
        ShellEnvTest::TearDown();
    }

    // The program left: its window closed, and what the process held in memory gone.
    void Quit() {
        // Windows close before the state beneath them is dropped, so whatever a form does while
        // closing still finds the stores as they were.
        CloseWindows();
        workorders::DiscardLaborFollowups();
        inventory::UnloadInvListForm();
        ResetStoreStates();
    }

    frmMain& Start() {
        // The messages counted here may come from an earlier run in the same test, so the check
        // compares counts and does not ask for an empty list. With 3 messages before Main, there
        // must still be 3 after it.
        const size_t said = ui_.Messages().size();
        Main("");
        auto* main = dynamic_cast<frmMain*>(MainWindow());
        EXPECT_TRUE(main && main->Visible());
        EXPECT_EQ(ui_.Messages().size(), said);   // a start without a word
        return *main;
    }

    // Each handler registers what its own next keystroke or click will open, because that window
    // is worked before the keystroke or click returns. The name may be given in any case: "Acme"
    // is expected back as "ACME", both in the message and in the list.
    void AddVendor(frmMain& main, const std::string& name) {
        ui_.ExpectModal<purchasing::frmVendorList>("frmVendorList", [this, name](purchasing::frmVendorList& f) {
            ui_.ExpectModal<purchasing::frmVendorAdd>("frmVendorAdd", [this, name](purchasing::frmVendorAdd& a) {
                User::Type(a.VendorName, name);
                ui_.ExpectMsgBox(basic::UCase(name) + " added.", ui::vbOK);
                User::Click(a.cmdOK);
            });
            User::Key(f, ui::vbKeyInsert);
            // Once the Insert key returns, the new vendor must be the list's current row, not
            // merely somewhere in it.
            EXPECT_EQ(f.VendorList.List(f.VendorList.ListIndex()), basic::UCase(name));
            User::Click(f.cmdCancel);
        });
        main.mnuVendorMaintenance.Click();
    }

    // The part list reads the part file on its timer; the clerk waits for its buttons.
    void WaitForPartList(inventory::frmInvList& f) {
        // At most 200 steps of 10, so 2000 on the test's clock, and none when the list is already
        // loaded. The limit turns a list that never loads into a failed check instead of an
        // endless loop.
        for (int tick = 0; tick < 200 && !f.InvLoaded; ++tick) ui_.Advance(10);
        EXPECT_TRUE(f.InvLoaded);
    }

    // The values are text because they are typed into the editor. The four prices are typed in
    // every case and so must all be given, while a null pointer leaves its field as the editor
    // shows it. Null therefore differs from "0", which is typed.
    struct NewPart {
        std::string number, description, stock;
        std::array<const char*, 4> prices;
        const char* coreCost = nullptr;   // a core part is made with this cost
        const char* reorderLevel = nullptr;
        const char* idealLevel = nullptr;
        bool stocked = false;
    };

    // The Add button of the maintenance list, the number typed, then the part's editor.
    void ExpectAddPart(const NewPart& p) {
        // The windows come in the order list, number, list, editor. Nothing is registered for the
        // list after the editor, so the caller adds that itself, either as another part or kit,
        // whose first step is again the list's Add button, or as a handler that closes the list.
        ui_.ExpectModal<inventory::frmInvList>("frmInvList", [this](inventory::frmInvList& f) {
            EXPECT_EQ(f.Caption, "Inventory Maintenance");
            WaitForPartList(f);
            User::Click(f.cmdAdd);
        });
        ui_.ExpectModal<inventory::frmInvAdd>("frmInvAdd", [p](inventory::frmInvAdd& f) {
            User::Retype(f.StockNumber, p.number);
            User::Click(f.cmdOK);
        });
        ui_.ExpectModal<inventory::frmInvList>("frmInvList", [p](inventory::frmInvList& f) {
            // The list comes back with the new number already in its search box, so Select is
            // clicked without a search.
            EXPECT_EQ(f.SearchPart.Text(), p.number);
            User::Click(f.cmdSelect);
        });
        ui_.ExpectModal<inventory::frmInvEdit>("frmInvEdit", [p](inventory::frmInvEdit& f) {
            EXPECT_EQ(f.StockNumber.Text(), p.number);
            User::Retype(f.Description, p.description);
            User::Retype(f.QtyInStock, p.stock);
            for (size_t i = 0; i < 4; ++i) User::Retype(f.pricing[i], p.prices[i]);
            if (p.coreCost) {
                // The core choice is made before its cost is typed, and a part without a core cost
                // has neither field touched.
                User::Pick(f.HasACore, 1);
                User::Retype(f.CoreCost, p.coreCost);
            }
            if (p.reorderLevel) User::Retype(f.ReorderLevel, p.reorderLevel);
            if (p.idealLevel) User::Retype(f.IdealLevel, p.idealLevel);
            if (p.stocked) User::Pick(f.IsStocked, 1);
            User::Key(f, ui::vbKeyF10);
        });
    }

    // A kit here has exactly one component, which must already be on file. The price is compared
    // as text, so it has to be written just as the editor shows it. With three parts on file
    // before the kit, partsAfter is 4.
    struct NewKit {
        std::string number, description, component, qty;
        std::string price;   // the kit's price as its components make it
        int partsAfter;      // the parts on file with the kit
    };

    // A kit part whose editor opens the kit window, where the components are picked.
    void ExpectAddKit(const NewKit& kit) {
        // Handlers run after this method has returned, so they hold copies. A reference to the
        // caller's kit could be dangling by then.
        const std::string number = kit.number, component = kit.component, qty = kit.qty;
        ui_.ExpectModal<inventory::frmInvList>("frmInvList", [](inventory::frmInvList& f) { User::Click(f.cmdAdd); });
        ui_.ExpectModal<inventory::frmInvAdd>("frmInvAdd", [number](inventory::frmInvAdd& f) {
            User::Retype(f.StockNumber, number);
            User::Click(f.cmdOK);
        });
        ui_.ExpectModal<inventory::frmInvList>("frmInvList", [](inventory::frmInvList& f) { User::Click(f.cmdSelect); });
        ui_.ExpectModal<inventory::frmInvEdit>("frmInvEdit", [this, kit, component, qty](inventory::frmInvEdit& f) {
            User::Retype(f.Description, kit.description);
            // The location text is typed before the kit button is checked, since the button is
            // expected to be visible only on a kit part. If it is not, the assertion leaves this
            // handler and the kit window is never opened.
            User::Retype(f.Location, "KIT:");
            ASSERT_TRUE(f.cmdEditKit.Visible);
            ui_.ExpectModal<inventory::frmInvKit>("frmInvKit", [this, component, qty](inventory::frmInvKit& k) {
                // The list, the quantity window and the list again all open within the one click
                // on Add below, so all three are registered ahead of it.
                ui_.ExpectModal<inventory::frmInvList>("frmInvList", [component](inventory::frmInvList& l) {
                    EXPECT_EQ(l.Caption, "Choose Part for Kit");
                    User::Retype(l.SearchPart, component);
                    User::Click(l.cmdSearch);
                    User::Click(l.cmdSelect);
                });
                ui_.ExpectModal<inventory::frmInvKitAdd>("frmInvKitAdd", [qty](inventory::frmInvKitAdd& a) {
                    User::Retype(a.txtQuantity, qty);
                    User::Key(a, ui::vbKeyF10);
                });
                // After a component is added the list returns to offer another. Closing it ends
                // the picking and lets the Add click return.
                ui_.ExpectModal<inventory::frmInvList>("frmInvList",
                                                       [](inventory::frmInvList& l) { User::Click(l.cmdClose); });
                User::Click(k.cmdAdd);
                EXPECT_EQ(k.List1.ListCount(), 1);
                User::Click(k.cmdSave);
            });
            User::Click(f.cmdEditKit);
            // No price is typed in this handler, so the first price can match only if the kit
            // window has supplied it.
            EXPECT_EQ(f.pricing[0].Text(), kit.price);
            User::Key(f, ui::vbKeyF10);
            // The list again, once the kit's own showings of it are done.
            ui_.ExpectModal<inventory::frmInvList>("frmInvList", [kit](inventory::frmInvList& l) {
                // The search text is emptied first so that the count covers the whole part file
                // and not just the parts matching the last search.
                User::Retype(l.SearchPart, "");
                User::Click(l.cmdSearch);
                EXPECT_EQ(l.PartsRs.RecordCount(), kit.partsAfter);
                User::Click(l.cmdClose);
            });
        });
    }

    // The two names must agree: with nameKey "SMITH,JOHN", lastname has to be "SMITH", because the
    // editor is checked against it and the second search uses it.
    struct NewCustomer {
        std::string nameKey;   // "LAST,FIRST" as typed in the search
        std::string lastname, address, phone;
        std::string vin, year, plate, mileage;
    };

    // A new customer typed in the editor, then opened again for its vehicle.
    void AddCustomerAndVehicle(frmMain& main, const NewCustomer& c) {
        AddCustomerAndVehicle(main, c, [c](customers::frmVehEdit& v) {
            User::Retype(v.VIN, c.vin);
            User::Retype(v.Year, c.year);
            User::Retype(v.LicenseNumber, c.plate);
            User::Retype(v.Mileage, c.mileage);
            User::Key(v, ui::vbKeyF10);
        });
    }

    // The same, the vehicle editor worked by `vehicle`.
    void AddCustomerAndVehicle(frmMain& main, const NewCustomer& c,
                               const std::function<void(customers::frmVehEdit&)>& vehicle) {
        // Five windows follow one another at this level: search, editor, search, editor, search.
        // The first pair creates the customer, the second reopens it for the vehicle, and the last
        // search is cancelled so that the menu click can return.
        ui_.ExpectModal<customers::frmCustSearch>("frmCustSearch", [c](customers::frmCustSearch& s) {
            User::Retype(s.NameKey, c.nameKey);
            User::Click(s.cmdSearch);
            User::Click(s.cmdNew);
        });
        ui_.ExpectModal<customers::frmCustEdit>("frmCustEdit", [c](customers::frmCustEdit& e) {
            // The last name is not typed here. It has to arrive from the part of the search key
            // before the comma.
            EXPECT_EQ(e.Lastname.Text(), c.lastname);
            User::Retype(e.Address, c.address);
            User::Retype(e.Home, c.phone);
            User::Click(e.cmdSave);
        });
        ui_.ExpectModal<customers::frmCustSearch>("frmCustSearch", [c](customers::frmCustSearch& s) {
            // This search uses the last name alone and Select takes the current row, so the name
            // should not already belong to another customer.
            User::Retype(s.NameKey, c.lastname);
            User::Click(s.cmdSearch);
            EXPECT_GT(s.CustList.ListCount(), 0);
            User::Click(s.cmdSelect);
        });
        ui_.ExpectModal<customers::frmCustEdit>("frmCustEdit", [this, vehicle](customers::frmCustEdit& e) {
            ui_.ExpectModal<customers::frmVehList>("frmVehList", [](customers::frmVehList& l) {
                User::Key(l, ui::vbKeyInsert);
            });
            // The caller's handler must save the vehicle and finish the editor, since the list
            // that follows is checked for exactly one row.
            ui_.ExpectModal<customers::frmVehEdit>("frmVehEdit", vehicle);
            ui_.ExpectModal<customers::frmVehList>("frmVehList", [](customers::frmVehList& l) {
                EXPECT_EQ(l.Rows().RecordCount(), 1);
                User::Click(l.cmdCancel);
            });
            User::Click(e.cmdVehicles);
            User::Click(e.cmdCancel);
        });
        ui_.ExpectModal<customers::frmCustSearch>("frmCustSearch",
                                                  [](customers::frmCustSearch& s) { User::Click(s.cmdCancel); });
        main.mnuCVMCustomerMaint.Click();
    }

    // Purchase Orders, New: the first vendor and the order's totals typed; the caller expects
    // the editor that follows.
    void ExpectNewPurchaseOrder(const std::string& invoice, const std::string& total) {
        // At least one vendor must be on file, as row 0 of the vendor list is picked whatever its
        // name. Further vendors may change which one that is.
        ui_.ExpectModal<purchasing::frmPOList>("frmPOList", [](purchasing::frmPOList& f) { User::Click(f.cmdNew); });
        ui_.ExpectModal<purchasing::frmVendorList>("frmVendorList", [](purchasing::frmVendorList& f) {
            User::Pick(f.VendorList, 0);
            User::Click(f.cmdSelect);
        });
        ui_.ExpectModal<purchasing::frmPOTotals>("frmPOTotals", [invoice, total](purchasing::frmPOTotals& f) {
            // An empty invoice number leaves the field untouched, for an order whose invoice has
            // not come yet.
            if (!invoice.empty()) User::Type(f.VendorInvNum, invoice);
            // Shipping and tax are zero, so the total passed in should be what the part lines come
            // to.
            User::Type(f.ShippingCharge, "0");
            User::Type(f.Tax, "0");
            User::Type(f.InvoiceTotal, total);
            User::Click(f.cmdSave);
        });
    }

    // The purchase-order editor's Parts command: the part picked from the list and its line typed.
    void ExpectPoPartLine(const std::string& part, const std::string& ordered, const std::string& received) {
        // One call covers one line: list, line window, then the list again to be closed. Ordered
        // and received are separate, so a short delivery such as 10 ordered and 4 received can be
        // entered.
        ui_.ExpectModal<inventory::frmInvList>("frmInvList", [this, part](inventory::frmInvList& l) {
            EXPECT_EQ(l.Caption, "Add Purchase Order Parts");
            WaitForPartList(l);
            User::Retype(l.SearchPart, part);
            User::Click(l.cmdSearch);
            User::Click(l.cmdSelect);
        });
        ui_.ExpectModal<purchasing::frmPOPart>("frmPOPart", [ordered, received](purchasing::frmPOPart& d) {
            User::Retype(d.QuantityOrdered, ordered);
            User::Retype(d.QuantityReceived, received);
            User::Click(d.cmdSave);
        });
        ui_.ExpectModal<inventory::frmInvList>("frmInvList",
                                               [](inventory::frmInvList& l) { User::Click(l.cmdClose); });
    }

    // Registers a single showing of the list, with no closing one after it. The caption check
    // catches a list opened for another purpose, such as a purchase order.
    void PickPart(const std::string& number) {
        ui_.ExpectModal<inventory::frmInvList>("frmInvList", [this, number](inventory::frmInvList& l) {
            EXPECT_EQ(l.Caption, "Add part to workorder");
            WaitForPartList(l);
            User::Retype(l.SearchPart, number);
            User::Click(l.cmdSearch);
            User::Click(l.cmdSelect);
        });
    }
    void SavePartDialog(const std::string& qty, bool beyondStock = false) {
        ui_.ExpectModal<workorders::frmWOPart>("frmWOPart", [this, qty, beyondStock](workorders::frmWOPart& d) {
            User::Retype(d.QuantityUsed, qty);
            // The question is registered only when the caller announces it, and it is answered Yes
            // whatever its wording. It must be in place before F10, which raises it.
            if (beyondStock) ui_.ExpectMsgBox(ui::vbYes);
            User::Key(d, ui::vbKeyF10);
        });
    }

    // Reading goes through the store's shared CurrMast, so a call replaces whatever record was
    // current there. The result is a copy and stays as it is through later reads.
    Inventory::InvMastRec Part(const std::string& number) {
        const int32_t index = Inventory::FindInvTag(number);
        EXPECT_GE(index, 0) << number;
        int32_t offset = -1;
        EXPECT_TRUE(Inventory::ReadInventory(offset, index));
        return Inventory::CurrMast;
    }
    std::vector<Inventory::UsageRec> Usage(const std::string& number) {
        std::vector<Inventory::UsageRec> out;
        const Inventory::InvMastRec m = Part(number);
        // The walk starts at the part's own usage head and puts each record in CurrUsageRec, which
        // the next step overwrites, hence the copy. Returning true keeps the walk going to its
        // end, and the result keeps the order of the walk.
        Inventory::WalkUsage(m.UsageHead, [&](int32_t) {
            out.push_back(Inventory::CurrUsageRec);
            return true;
        });
        return out;
    }

    // Every file of the data directory with its bytes.
    std::map<std::string, std::string> Files() const {
        // Subdirectories are not entered. The contents are held in memory, so a map taken before a
        // piece of work can be compared by Changed with one taken after it.
        std::map<std::string, std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            if (e.is_regular_file()) out[e.path().filename().string()] = ReadBytes(e.path().filename().string());
        return out;
    }
    // For example, with A, B and C before, and A the same, B altered and D new after, the result
    // is "B", "C (removed)" and "D". Two equal maps give an empty set.
    static std::set<std::string> Changed(const std::map<std::string, std::string>& before,
                                         const std::map<std::string, std::string>& after) {
        std::set<std::string> changed;
        for (const auto& [name, bytes] : after) {
            auto it = before.find(name);
            // A new file and an altered one are both reported under the plain name, so the result
            // does not tell them apart.
            if (it == before.end() || it->second != bytes) changed.insert(name);
        }
        for (const auto& [name, bytes] : before)
            if (!after.count(name)) changed.insert(name + " (removed)");
        return changed;
    }

    static std::string AllText(const print::Document& doc) {
        std::string text;
        // Pages are joined with nothing between them, so text from the foot of one page may run
        // straight into the head of the next. A document without pages gives an empty string.
        for (const print::Page& p : doc.Pages) text += print::PageText(p);
        return text;
    }
};

} // namespace shell::test
