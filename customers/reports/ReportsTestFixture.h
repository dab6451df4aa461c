// customers/reports/ReportsTestFixture.h -- the customer and vehicle reports' tests: the
// customer window fixture with work-order tags written as the archive holds them. Test
// code only.
#pragma once

#include <algorithm>
#include <string>

#include "customers/CustomersTestFixture.h"
#include "platform/basic/Dates.h"
#include "stores/WoArchive.h"
#include "stores/Vehicles.h"
#include "stores/WoRecords.h"
#include "common/SystemRecords.h"
#include "testing/FileBytes.h"

namespace customers::test {

// Expected fixed-width columns: `s` padded to `n` on the right, or right-aligned in `n`.
inline std::string Pad(std::string s, size_t n) {
    s.resize(n, ' ');
    return s;
}
inline std::string R(const std::string& s, size_t n) { return std::string(n - s.size(), ' ') + s; }

class ReportWindowTest : public CustomerWindowTest {
protected:
    // A vehicle of the current customer with its date (day number) and first comments.
    int32_t AddDatedVehicle(const std::string& year, const std::string& make, const std::string& model,
                            const std::string& vin, int32_t date, const std::string& comment1 = "",
                            const std::string& comment2 = "", const std::string& comment3 = "") {
        Vehicles::InitVehRec();
        Vehicles::VehRec& v = Vehicles::CurrVeh;
        v.CustomerNumber = Customers::CurrCust.Record.CustomerNumber;
        v.Year = year;
        v.Make = make;
        v.Model = model;
        v.VIN = vin;
        v.LicenseNumber = "L-" + vin.substr(0, std::min<size_t>(vin.size(), 6));
        v.Mileage = 1234;
        v.Date = date;
        v.VComment = {comment1, comment2, comment3, ""};
        EXPECT_TRUE(Vehicles::SaveVehicle());
        return Vehicles::CurrVehOffset;
    }
    // A customer of a given number.
    int32_t AddNumbered(int32_t number, const std::string& last, const std::string& first) {
        Customers::InitCustRec();
        Customers::CurrCust.Record.CustomerNumber = number;
        Customers::CurrCust.Record.Lastname = last;
        Customers::CurrCust.Record.Firstname = first;
        Customers::CurrCust.Record.Address = "1 OAK ST";
        Customers::CurrCust.Record.Zip = "62701";
        Customers::CurrCust.Record.HomePhone = "217-555-0" + std::to_string(100 + number % 900);
        EXPECT_TRUE(Customers::WriteCustomer());
        return number;
    }
    void SetCompany() {
        const int fp = common::GetSysRec(true);
        common::SysRec.company_name = "MAIN ST GARAGE";
        common::PutSysRec(fp);
    }
    // Appends a tag to ZRINCTAG.DAT as it stands.
    void AppendArchTag(const WorkOrders::ArchWoTagRec& tag) {
        const std::string path = common::DataDir + WorkOrders::ArchiveTagFileName;
        std::string bytes = std::filesystem::exists(path) ? testsupport::ReadFileBytes(path) : std::string();
        bytes += WorkOrders::EncodeArchWoTag(tag);
        testsupport::WriteFileBytes(path, bytes);
    }
};

} // namespace customers::test
