// receivables/LateCharges.cpp -- late charges, without windows.
#include "receivables/LateCharges.h"

#include <cctype>
#include <cmath>

#include "common/Amounts.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/ProcessLog.h"
#include "common/SystemRecords.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "receivables/ApplyPayments.h"
#include "receivables/DailySales.h"
#include "receivables/ReportText.h"
#include "stores/Customers.h"
#include "stores/Vehicles.h"
#include "stores/WoFigures.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"
#include "workorders/list/mnuWorkorders.h"

namespace receivables {

using WorkOrders::CurrWo;

namespace {

// Today in the files' own day numbering, so it can be compared with and subtracted from the
// DateClosed of an index entry.
int TodayNumber() {
    int32_t today = os::Today();
    return common::DateToFile(today);
}

} // namespace

// On false `netDays` keeps its old value. Blanks alone count as empty and give 30; "2.5" gives 2
// and "3.5" gives 4.
bool NetDaysOf(std::string_view text, int32_t& netDays) {
    const std::string t = basic::Trim(text);
    if (t.empty()) {
        netDays = 30;
        return true;
    }
    // A number as the operator writes one: a sign, digits, one point.
    size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
    bool digit = false, point = false;
    // Letters are refused, exponents included, and so is a second point.
    for (; i < t.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(t[i]))) digit = true;
        else if (t[i] == '.' && !point) point = true;
        else return false;
    }
    // A lone "-" or "." passes the loop but holds no number.
    if (!digit) return false;
    const double value = std::nearbyint(std::strtod(t.c_str(), nullptr));
    // Beyond this the cutoff leaves the calendar.
    if (std::fabs(value) > 100000) return false;
    // The bound above keeps this cast within 32 bits.
    netDays = static_cast<int32_t>(value);
    return true;
}

// At a `percent` of 15000 the rate is 0.015, so a balance of 10000 cents is charged 150.
int64_t LateCharge(int64_t balance, int32_t percent) {
    if (balance <= 0) return 0;
    return static_cast<int64_t>(std::nearbyint(static_cast<double>(percent) / 1000000.0 * static_cast<double>(balance)));
}

LateList BuildLateList(int32_t netDays) {
    LateList late;
    late.NetDays = netDays;
    // With today as day 1000 and 30 net days the cutoff is 970: an order closed on day 969 is
    // late, one closed on 970 is not yet.
    const int32_t cutoff = TodayNumber() - netDays;
    int fn = OpenIndexForReading();
    common::FileCloser closeIndex(fn);
    WorkOrders::WoTagRec tag;
    // ReadActiveWO returning true ends the scan; entries have a fixed length, so the offset
    // advances by one record each time.
    for (int64_t offset = 0; !WorkOrders::ReadActiveWO(fn, offset, tag); offset += WorkOrders::WoTagRecLen) {
        if (tag.Status != WorkOrders::StatusOnAcct || tag.WorkorderNumber == 0) continue;
        const int32_t closed = tag.Totals.Date[WorkOrders::DateClosed];
        if (closed >= cutoff) continue;
        size_t c = 0;
        while (c < late.Customers.size() && late.Customers[c].CustomerNumber != tag.CustomerNumber) ++c;
        if (c == late.Customers.size()) {
            LateCustomer customer;
            customer.CustomerNumber = tag.CustomerNumber;
            // The phone is looked up once, when the customer is first met; the name below is set
            // again at each order.
            customer.Phone = CustomerPhone(tag.CustomerNumber);
            late.Customers.push_back(customer);
        }
        late.Customers[c].Name = common::TrimNull(tag.CustomerName);
        late.Wos.push_back({tag.CustomerNumber, tag.WorkorderNumber, WorkOrders::GetWoBalance(tag), closed});
    }
    return late;
}

// Works from the list alone, without reading the index again. The totals of customers left out of
// the choice are zeroed too.
std::vector<LateLine> ListLateCustomers(LateList& late, const std::vector<int32_t>& customers) {
    std::vector<LateLine> lines;
    for (LateCustomer& c : late.Customers) c.CurrentTotal = c.LateTotal = 0;
    for (int32_t number : customers) {
        int ci = -1;
        for (size_t i = 0; i < late.Customers.size() && ci < 0; ++i)
            if (late.Customers[i].CustomerNumber == number) ci = static_cast<int>(i);
        // A chosen number without late orders adds no lines, not even a heading.
        if (ci < 0) continue;
        LateCustomer& c = late.Customers[static_cast<size_t>(ci)];
        lines.push_back({""});
        lines.push_back({LeftIn(c.Name, 26) + LeftIn(c.Phone, 12)});
        lines.push_back({"W.O.#  W.O. Date  Due Date    Current    Late"});
        for (size_t w = 0; w < late.Wos.size(); ++w) {
            const LateWo& wo = late.Wos[w];
            if (wo.CustomerNumber != c.CustomerNumber) continue;
            // The charge is worked out here and carried in the line, so posting uses the very
            // amount the report showed. A credit balance lowers the current total but adds no
            // charge.
            const int64_t charge = LateCharge(wo.Balance, common::SysRec.vavoz_late_charge_percent);
            const std::string text = LeftIn(common::SixDigits(wo.WorkorderNumber), 7) + LeftIn(DateText(wo.WoDate), 11) +
                                     LeftIn(DateText(wo.WoDate + late.NetDays), 11) + AmountIn(wo.Balance, 8) +
                                     AmountIn(charge, 8);
            // Only order lines carry the indexes. The blank, name, heading and total lines keep
            // -1, which is what separates one customer's block from the next in PostLateCharges.
            lines.push_back({text, ci, static_cast<int>(w), charge});
            c.CurrentTotal += wo.Balance;
            c.LateTotal += charge;
        }
        lines.push_back({std::string(18, ' ') + LeftIn("Total Late", 11) + AmountIn(c.CurrentTotal, 8) +
                         AmountIn(c.LateTotal, 8)});
    }
    return lines;
}

namespace {

// Expects the customer to be loaded already, and leaves CurrWo ready for AddLateChargeLine.
void StartLateChargeWo() {
    WorkOrders::WoTypeChoice = "Sales";
    workorders::FillNewWo("Sales");
    CurrWo.Status = "ON ACCT";
    // BuildLateList ages orders by DateClosed, so the new order ages from the day it was opened.
    CurrWo.Totals.Date[WorkOrders::DateClosed] = CurrWo.Totals.Date[WorkOrders::DateOpen];
    // Reset before the copy, so that a vehicle left in CurrVeh by earlier work does not land on
    // this order.
    Vehicles::InitVehRec();
    CurrWo.Vehicle = Vehicles::CurrVeh;
    const int16_t level = CurrWo.Customer.PricingLevel;
    // A level outside 0 to 3 takes the last name: both -1 and 7 give entry 3.
    CurrWo.Pricing = WorkOrders::PriceLevelNames[level >= 0 && level <= 3 ? static_cast<size_t>(level) : 3];
    WorkOrders::PricingChoice = CurrWo.Pricing;
    CurrWo.Sublets.clear();
}

// Adds one line to CurrWo in memory; nothing is written until SaveLateChargeWo. A charge of 0
// still gets its line.
void AddLateChargeLine(const LateWo& wo, int64_t charge, int32_t netDays) {
    // The line's price and the totals take 32-bit cents, so a larger charge raises before CurrWo
    // is touched.
    if (charge > INT32_MAX) basic::Raise(basic::ErrOverflow);
    WorkOrders::WoExtraLine line;
    line.Vendor = "LATE CHARGE";
    line.Price = static_cast<int32_t>(charge);
    line.Description = "Late Charge for workorder " + common::SixDigits(wo.WorkorderNumber) + "\tPast due since : " +
                       DateText(wo.WoDate + netDays);
    line.Taxable = "N";
    CurrWo.Sublets.push_back(line);
    // The totals are adjusted along with the line, in the non-taxable category that agrees with
    // its "N".
    WorkOrders::AdjustWoTotals(WorkOrders::CatNonTaxSublet, 0, static_cast<int32_t>(charge));
}

void SaveLateChargeWo(bool print) {
    WorkOrders::WoExtraLine done;
    done.Vendor = "done";
    // The "done" entry goes in after the last charge line, so no charge may be added after this.
    CurrWo.Sublets.push_back(done);
    workorders::SaveNewWoFiles(PaymentWrites.AfterWriteStep);
    if (print) workorders::PrintCurrentWo(false);
}

} // namespace

// `lines` must come from ListLateCustomers on this same `late`, since their indexes point into its
// vectors. Each order is saved before the next customer's is started, because they all use CurrWo.
LatePosting PostLateCharges(const LateList& late, const std::vector<LateLine>& lines, bool print) {
    LatePosting done;
    size_t i = 0;
    while (i < lines.size()) {
        if (lines[i].Customer < 0) {
            ++i;
            continue;
        }
        const int ci = lines[i].Customer;
        const LateCustomer& c = late.Customers[static_cast<size_t>(ci)];
        size_t end = i;
        while (end < lines.size() && lines[end].Customer == ci) ++end;
        // Without its record the order would go to whichever customer was current.
        if (!LoadCustomerOf(c.CustomerNumber)) {
            done.Skipped.push_back(c.Name + " (" + common::SixDigits(c.CustomerNumber) + ")");
            i = end;
            continue;
        }
        StartLateChargeWo();
        // Moves `i` up to `end`, so the outer loop resumes at the total line.
        for (; i < end; ++i) AddLateChargeLine(late.Wos[static_cast<size_t>(lines[i].Wo)], lines[i].Charge, late.NetDays);
        SaveLateChargeWo(print);
        // Read now, as the next customer's order replaces CurrWo.
        done.Orders.push_back(CurrWo.WorkorderNumber);
    }
    return done;
}

} // namespace receivables
