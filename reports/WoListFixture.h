// reports/WoListFixture.h -- the work-order reports' test shop: customers written through the
// customer store, and index entries and archive tags written byte for byte through the
// store's codecs. Test code only.
#pragma once

#include <string>
#include <vector>

#include "testing/FileBytes.h"
#include "platform/settings/Settings.h"
#include "receivables/RcvTestShop.h"
#include "stores/Customers.h"
#include "stores/WoRecords.h"

namespace reports::test {

using receivables::test::Day;

// One order of either file, built field by field.
struct Tag {
    WorkOrders::WoTagRec Rec;
    Tag(int32_t number, uint8_t status, int32_t customer, uint8_t type = 0) {
        Rec.WorkorderNumber = number;
        Rec.Status = status;
        Rec.Type = type;
        Rec.CustomerNumber = customer;
        Rec.CustomerName = "DOE,PAT";
        Rec.FileName = "W" + std::to_string(10000000 + number).substr(1) + ".pvn";
    }
    Tag& Dates(int32_t open, int32_t closed, int32_t paid = 0) {
        Rec.Totals.Date = {open, closed, paid};
        return *this;
    }
    Tag& Cost(int category, int32_t cents) { Rec.Totals.Cost[category] = cents; return *this; }
    Tag& Price(int category, int32_t cents) { Rec.Totals.Subtotal[category] = cents; return *this; }
    // Discount rates in millionths: 0 parts, 1 labor, 2 sublet, 3 waste.
    Tag& Rate(int which, int32_t millionths) { Rec.Totals.Discount[which] = millionths; return *this; }
    Tag& Dollars(int32_t cents) { Rec.Totals.DollarDiscount = cents; return *this; }
    Tag& Figures(int32_t tax, int32_t total) {
        Rec.Totals.WorkorderTax = tax;
        Rec.Totals.WorkorderTotal = total;
        return *this;
    }
    WorkOrders::ArchWoTagRec Arch() const {
        WorkOrders::ArchWoTagRec a;
        a.WorkorderNumber = Rec.WorkorderNumber;
        a.CustomerName = Rec.CustomerName;
        a.CustomerNumber = Rec.CustomerNumber;
        a.Status = Rec.Status;
        a.Type = Rec.Type;
        a.Totals = Rec.Totals;
        a.ArchiveOffset = 0;
        return a;
    }
};

class WoReportShop : public receivables::test::RcvShopTest {
protected:
    static void WriteFile(const std::string& name, const std::string& bytes) {
        testsupport::WriteFileBytes(common::DataDir + name, bytes);
    }
    static std::string ReadFile(const std::string& name) {
        return testsupport::ReadFileBytes(common::DataDir + name);
    }
    static void WriteIndex(const std::vector<Tag>& tags) {
        std::string bytes;
        for (const Tag& t : tags) bytes += WorkOrders::EncodeWoTag(t.Rec);
        WriteFile("ZROPENWO.DAT", bytes);
    }
    static void WriteArchive(const std::vector<Tag>& tags) {
        std::string bytes;
        for (const Tag& t : tags) bytes += WorkOrders::EncodeArchWoTag(t.Arch());
        WriteFile("ZRINCTAG.DAT", bytes);
    }
    // A customer on file with this tax id (empty: pays tax); its number.
    static int32_t Customer(const std::string& last, const std::string& taxId) {
        Customers::InitCustRec();
        Customers::CurrCust.Record.Lastname = last;
        Customers::CurrCust.Record.Firstname = "PAT";
        Customers::CurrCust.Record.TaxIDNumber = taxId;
        EXPECT_TRUE(Customers::WriteCustomer());
        return Customers::CurrCust.Record.CustomerNumber;
    }
    static std::string Setting(const std::string& key) {
        return settings::GetSetting("Quorlix", "Settings", key, "<missing>");
    }
    // Amounts each right-aligned in `width`, after `head`, then `tail`.
    static std::string Line(const std::string& head, const std::vector<std::string>& amounts, size_t width,
                            const std::string& tail = "") {
        std::string line = head;
        for (const std::string& a : amounts) line += std::string(width > a.size() ? width - a.size() : 0, ' ') + a;
        return line + tail;
    }
};

} // namespace reports::test
