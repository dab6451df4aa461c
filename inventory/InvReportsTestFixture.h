// inventory/InvReportsTestFixture.h -- a shop for the inventory reports' tests: whole master
// records (departments, manufacturers, alternates, stocked flags, levels), their tags, and
// receiving entries from several vendors chained as the store chains them. Test code only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/SystemRecords.h"
#include "inventory/InvMaintTestFixture.h"
#include "platform/print/Document.h"
#include "platform/print/HeadlessBackend.h"
#include "stores/RcvLog.h"
#include "stores/Vendors.h"
#include "common/DayNumbers.h"
#include "platform/basic/Dates.h"

namespace inventory::test {

// A date as the inventory files hold it.
inline int32_t Day(int y, int m, int d) { return static_cast<int32_t>(basic::DateSerial(y, m, d)) + common::DayNumberBase; }

class InvReportsTest : public InvMaintTest {
protected:
    void SetUp() override {
        InvMaintTest::SetUp();
        print::SetBackend(&printer_);
        common::SysRec.company_name = "MAIN ST GARAGE";
    }
    void TearDown() override {
        print::SetBackend(nullptr);
        InvMaintTest::TearDown();
    }

    struct Spec {
        std::string Number, Description, Dept, Manu;
        uint8_t Stocked = 1;
        int16_t Qty = 0, Reorder = 0, Ideal = 0;
        int32_t Cost = 0;
        std::string Location;
        std::vector<std::string> Alts{};
        uint8_t Deleted = 0;
    };
    static Inventory::InvMastRec Mast(const Spec& s) {
        Inventory::InvMastRec m;
        m.StockNumber = s.Number;
        m.Description = s.Description;
        m.Department = s.Dept;
        m.Manufacturer = s.Manu;
        m.IsStocked = s.Stocked;
        m.QtyInStock = s.Qty;
        m.ReorderLevel = s.Reorder;
        m.IdealLevel = s.Ideal;
        m.Pricing = {s.Cost, s.Cost + 100, s.Cost + 200, s.Cost + 300};
        m.Location = s.Location;
        for (size_t k = 0; k < s.Alts.size() && k < 4; ++k) m.AltNumber[k] = s.Alts[k];
        m.Deleted = s.Deleted;
        return m;
    }

    // The printer marks the whole sheet: a printout's line counts end its pages before the
    // sheet does.
    void WholeSheetPrinter() {
        for (print::PrinterInfo& p : printer_.Installed) p.MarginLeft = p.MarginTop = p.MarginRight = p.MarginBottom = 0;
        print::SetBackend(&printer_);
    }
    // Appends a receiving entry to the part's chain (the newest becomes its head).
    void Receive(Inventory::InvMastRec& m, const std::string& vendor, const std::string& invoice, int32_t date,
                 int16_t ordered, int16_t received) {
        Inventory::RcvLogRec r;
        r.Part = m.StockNumber;
        r.Vendor = vendor;
        r.InvNum = invoice;
        r.DateR = date;
        r.QtyO = ordered;
        r.QtyR = received;
        r.Link = m.RcvHead;
        m.RcvHead = static_cast<int32_t>(rcvLog_.size());
        rcvLog_ += Inventory::EncodeRcvLog(r);
    }

    // Tags and masters on file (part i's master at 344 * i), the receiving log, the vendors,
    // and the part list loaded from them.
    void WriteShop(const std::vector<Inventory::InvMastRec>& masts) {
        std::string tags, records;
        for (size_t i = 0; i < masts.size(); ++i) {
            const Inventory::InvMastRec& m = masts[i];
            Inventory::InvTagRec t;
            t.StockNumber = m.StockNumber;
            t.Description = m.Description;
            t.Pricing0 = m.Pricing[0];
            t.Pricing1 = m.Pricing[1];
            t.Pricing2 = m.Pricing[2];
            t.Pricing3 = m.Pricing[3];
            t.InStock = m.QtyInStock;
            t.IsStocked = m.IsStocked;
            t.Tag = static_cast<int32_t>(i * Inventory::InvMastRecLen);
            tags += Inventory::EncodeInvTag(t);
            records += Inventory::EncodeInvMast(m);
        }
        WriteBytes(Path(Inventory::InvTagFileName), tags);
        WriteBytes(Path(Inventory::InvMastFileName), records);
        WriteBytes(Path(Inventory::RcvLogFileName), rcvLog_);
        std::string vendors;
        for (const char* v : {"NAPA", "ZIP AUTO", "free", "ACE PARTS"}) {
            Vendors::VendorRec rec;
            rec.VendorName = v;
            vendors += Vendors::EncodeVendor(rec);
        }
        WriteBytes(Path(Vendors::VendorFileName), vendors);
        Vendors::ResetVendorState();
        Inventory::AllocateInvTagCache();
        frmInvList& list = InvListForm();
        list.Load();
        for (int tick = 0; tick < 100 && !list.InvLoaded; ++tick) ui_.Advance(1);
        ASSERT_TRUE(list.InvLoaded);
    }

    // The fixture shop: alternates, negative, zero and deleted parts, a core and a part of a
    // department no longer on the list; receipts from two vendors and open orders.
    std::vector<Inventory::InvMastRec> Shop() {
        std::vector<Inventory::InvMastRec> m{
            Mast({"BP-100", "BRAKE PAD FRONT", "BRAKES", "ACME", 1, 3, 5, 10, 1250, "A-1", {"", "", "AL-600"}}),
            Mast({"OF-200", "OIL FILTER", "FILTERS", "BOSCH", 1, 0, 2, 6, 300, "B-2"}),
            Mast({"WB-300", "WIPER BLADE", "", "", 0, -3, 0, 0, 500, "C-3"}),
            Mast({"DEL-400", "GONE PART", "BRAKES", "ACME", 1, 5, 9, 9, 100, "D-4", {}, 1}),
            Mast({"RT-500", "ROTOR", "OLDDEPT", "ACME", 1, 3, 5, 10, 4000, "E-5", {"NOPE-1"}}),
            Mast({"AL-600", "BRAKE PAD ALT", "BRAKES", "BOSCH", 1, 2, 1, 4, 1100, "F-6"}),
            Mast({"CP-700/C", "CORE", "BRAKES", "ACME", 1, 0, 1, 2, 900, "G-7"}),
            Mast({"CR-800", "CORE CHARGE", "CORES", "", 1, 1, 1, 2, 200, "H-8"}),
        };
        Receive(m[0], "NAPA", "I1", 1000, 10, 10);       // at offset 0
        Receive(m[0], "ZIP AUTO", "I2", 2000, 4, 4);
        Receive(m[4], "NAPA", "", 2900, 3, 0);           // an open order dated before the receipt
        Receive(m[4], "NAPA", "I3", 3000, 5, 5);
        Receive(m[4], "NAPA", "", 3500, 7, 0);           // the open order of 7
        Receive(m[5], "ZIP AUTO", "", 4000, 2, 0);
        return m;
    }

    // Many plain stocked parts "P0000".. with qty 1 (reorder candidates when `reorder`).
    static std::vector<Inventory::InvMastRec> ManyParts(int n, bool reorder = false) {
        std::vector<Inventory::InvMastRec> out;
        for (int i = 0; i < n; ++i) {
            std::string number = std::to_string(i);
            number = "P" + std::string(4 - std::min<size_t>(4, number.size()), '0') + number;
            out.push_back(Mast({number, "PART " + number, "BRAKES", "ACME", 1, 1, int16_t(reorder ? 2 : 0), int16_t(reorder ? 5 : 0), 100,
                                "BIN"}));
        }
        return out;
    }

    // Rows of a list view as "text|sub1|sub2..." with trailing empty cells dropped.
    static std::vector<std::string> Rows(const ui::ListView& lv) {
        std::vector<std::string> out;
        for (int i = 1; i <= lv.ItemCount(); ++i) {
            const ui::ListItem& item = const_cast<ui::ListView&>(lv).Items(i);
            std::string row = item.Text;
            int last = lv.ColumnCount() - 1;
            while (last > 0 && item.SubItem(last).empty()) --last;
            for (int k = 1; k <= last; ++k) row += "|" + item.SubItem(k);
            out.push_back(row);
        }
        return out;
    }

    // The printed lines of a page after its underlined heading, blank ones included.
    static std::vector<std::string> Body(const print::Page& page) {
        std::vector<std::string> out;
        bool after = false;
        for (const print::Text* t : print::TextsOf(page)) {
            if (after) out.push_back(t->Value);
            if (t->Font->Underline) after = true;
        }
        return out;
    }

    print::HeadlessBackend printer_;
    std::string rcvLog_;
};

// The scripted operator whose every turn of the event queue is counted, and who may act at
// the n-th one.
class CountingBackend : public ui::HeadlessBackend {
public:
    int Yields = 0;
    int ActAt = 0;
    std::function<void()> Act;
    void DoEvents() override {
        ++Yields;
        if (Act && Yields == ActAt) Act();
        HeadlessBackend::DoEvents();
    }
};

} // namespace inventory::test
