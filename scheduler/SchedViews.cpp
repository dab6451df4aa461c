// scheduler/SchedViews.cpp -- ratings, weeks, list lines and totals of the main window.
#include "scheduler/SchedViews.h"

#include <cmath>
#include <vector>

#include "platform/basic/Dates.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/data/Recordset.h"
#include "common/Amounts.h"
#include "common/FixedText.h"
#include "scheduler/SchedDatabase.h"

namespace scheduler {

namespace {

// Long values of a row; an empty column counts as 0.
int32_t LongOrZero(const data::Field& f) { return f.IsNull() ? 0 : f.Long(); }

// The lists' figures are put together directly, as the general format would give them: a
// week's rebuild makes thousands.
std::string Hundredths(int32_t v) { return common::CentsText(v); }
using common::SixDigits;

// Closes a command's result set before running it, and hands it over for one loop.
data::Recordset& RunFresh(const char* command, std::vector<data::Value> params) {
    // A result set is found by its command's name, so one left open by an earlier use is closed
    // here before the command runs with new parameters. Callers get a reference, not a copy:
    // running the same command again inside a loop would close the rows that loop is reading.
    data::Recordset& rs = de().ResultSet(command);
    if (rs.IsOpen()) rs.Close();
    return de().Run(command, std::move(params));
}

} // namespace

// With 800 hundredths available and a tolerance of 10, the band runs from 720 to 880.
RatingBand DayRatingBand(int32_t available, int32_t fudgePct) {
    // std::nearbyint rounds halves to even in the default rounding mode.
    const double fudge = fudgePct / 100.0;
    return {static_cast<int32_t>(std::nearbyint(available * (1 - fudge))),
            static_cast<int32_t>(std::nearbyint(available * (1 + fudge)))};
}

ui::Color DayRatingColor(int32_t available, int32_t scheduled, int32_t fudgePct) {
    // No capacity is settled before the band: a band of 0 to 0 would rate an empty closed day Good
    // and a booked one Over.
    if (available == 0) return scheduled == 0 ? DayClosedColor : DayClosedBookedColor;
    const RatingBand band = DayRatingBand(available, fudgePct);
    // Both edges belong to Good: for a band of 720 to 880, 880 is Good and 881 is Over, 720 is
    // Good and 719 is Under.
    if (scheduled > band.Hi) return DayOverColor;
    if (scheduled < band.Lo) return DayUnderColor;
    return DayGoodColor;
}

std::string DayRatingText(ui::Color color) {
    // The word is found from the colour alone, so the five colours must stay distinct; two equal
    // ones would be duplicate case labels and not compile.
    switch (color) {
    case DayClosedColor: return "Closed";
    case DayClosedBookedColor: return "CLOSED!";
    case DayGoodColor: return "Good";
    case DayOverColor: return "Over";
    case DayUnderColor: return "Under";
    default: return "Unknown";
    }
}

int WeekdayIndexOf(int32_t date) { return basic::Weekday(date, basic::vbSunday) - 1; }

std::array<int32_t, 7> WeekOf(int32_t date) {
    std::array<int32_t, 7> days{};
    const int today = WeekdayIndexOf(date);
    // `today` is the index of the given date, not the current day. For a Wednesday (3) the days
    // run from date - 3 to date + 3, also across a month's end.
    for (int i = 0; i < 7; ++i) days[static_cast<size_t>(i)] = date + (i - today);
    return days;
}

std::string DayBoxCaption(int32_t date) { return basic::Format(date, "ddd m/d"); }

ShopCapacity LoadCapacity(const std::array<int32_t, 7>& days) {
    ShopCapacity cap;
    data::Recordset& standard = RunFresh("GetStdHours", {});
    // Without a standard row every day keeps 0 hours, which DayRatingColor treats as closed, and
    // the tolerance stays 0.
    if (!standard.IsEOF()) {
        const char* columns[] = {"SunHours", "MonHours", "TueHours", "WedHours", "ThuHours", "FriHours", "SatHours"};
        // The table holds whole hours, so 8 becomes 800 hundredths. Column i is paired with
        // days[i] below, so `days` must start on Sunday, as WeekOf gives it.
        for (size_t i = 0; i < 7; ++i) cap.Avail[i] = LongOrZero(standard[columns[i]]) * 100;
        cap.FudgePct = LongOrZero(standard["FudgeFactor"]);
    }
    standard.Close();
    for (size_t i = 0; i < 7; ++i) {
        data::Recordset& rs = RunFresh("SpecialDaysByDate", {data::Value::Date(days[i])});
        // Only the first row of a date counts. A special day whose hours are NULL still replaces
        // the standard hours, by 0.
        if (!rs.IsEOF()) {
            cap.Avail[i] = LongOrZero(rs["SpecialHours"]) * 100;
            cap.Comments[i] = rs["SpecialDesc"].IsNull() ? "" : basic::Trim(rs["SpecialDesc"].Text());
        }
        rs.Close();
    }
    return cap;
}

std::string DaySortKeys(int option) {
    switch (option) {
    case 1: return "CustomerNumber ASC";
    case 2: return "VehMake ASC, VehModel ASC, VehYear ASC";
    case 3: return "Mechanic ASC";
    default: return "EstimateNumber ASC";
    }
}

std::string LaborListLine(const WorkOrders::WoLaborLine& labor) {
    return SixDigits(labor.EmployeeNumber) + " " + Hundredths(labor.Hours) + " " +
           Hundredths(labor.Rate) + " " + Hundredths(labor.Amount);
}

namespace {

// A figure right-aligned in its field; one wider than the field keeps every digit.
std::string FigureField(const std::string& figure, long width) {
    return static_cast<long>(figure.size()) >= width ? figure : basic::RSet(figure, width);
}

} // namespace

std::string PartListLine(const std::string& stock, const std::string& description, int32_t quantity,
                         int32_t price) {
    // Widened before multiplying: 1000 pieces at 3000000 cents make 3000000000, more than 32 bits
    // hold.
    const int64_t total = static_cast<int64_t>(quantity) * price;
    return basic::LSet(stock, 21) + " " + basic::LSet(description, 20) + " " +
           FigureField(basic::Format(quantity, "0"), 5) + " " + FigureField(Hundredths(price), 7) + " " +
           FigureField(common::CentsText(total), 7);
}

std::string EstimatePhoneText(const Customers::CustRec& c) {
    using common::TrimNull;
    std::string text;
    // The extension is shown only together with a work phone; without one it is left out.
    if (!TrimNull(c.WorkPhone).empty()) {
        text = "W:" + TrimNull(c.WorkPhone);
        if (!TrimNull(c.WorkExt).empty()) text = basic::Trim(text) + "x" + TrimNull(c.WorkExt);
    }
    if (!TrimNull(c.HomePhone).empty()) text = basic::Trim(text) + " H:" + TrimNull(c.HomePhone);
    if (!TrimNull(c.OtherPhone).empty()) text = basic::Trim(text) + " O:" + TrimNull(c.OtherPhone);
    return text;
}

std::string DayEstimateLine(int32_t number, const std::string& customer, const std::string& phones,
                            const std::string& vehicle, int32_t hours) {
    return SixDigits(number) + " " + basic::LSet(customer, 32) + " " + basic::LSet(phones, 40) + " " +
           basic::LSet(vehicle, 32) + " " + basic::RSet(Hundredths(hours), 7);
}

std::string DayHistoryLine(int32_t createDate, int32_t schedDate, const std::string& statusName) {
    // The seven blanks match the six digits and the blank that open an estimate line, so this text
    // starts under the customer's name.
    return std::string(7, ' ') + "Created on " + basic::Format(createDate, "mm/dd/yyyy") + ", Scheduled for " +
           basic::Format(schedDate, "mm/dd/yyyy") + ", Status = " + statusName;
}

std::string DayLaborLine(int32_t mechanic, int32_t hours, int32_t rate, int32_t total, const std::string& firstLine) {
    // The description has no fixed width, so it comes last, where its length can't shift the
    // figures.
    return std::string(7, ' ') + SixDigits(mechanic) + " " + Hundredths(hours) + " " + Hundredths(rate) +
           " " + Hundredths(total) + " " + basic::Trim(firstLine);
}

std::string WeekNumberLine(int32_t number, const std::string& statusName) {
    return SixDigits(number) + " " + statusName;
}

EstimateTotals CalcTotals(int32_t estimateNumber, bool taxExempt, const std::array<int32_t, 4>& taxRates) {
    EstimateTotals t;
    data::Recordset& labor = RunFresh("LaborForEstimate", {estimateNumber});
    for (; !labor.IsEOF(); labor.MoveNext()) {
        const double amount = LongOrZero(labor["LaborTotal"]) / 100.0;
        // Lines of 67.50 for 1.50 hours and -20.00 for -0.50 hours give Labor 67.50 but Hours
        // 1.00.
        if (amount > 0) t.Labor += amount;
        t.Hours += LongOrZero(labor["LaborHours"]) / 100.0;
    }
    labor.Close();
    // Taxed once on the finished sum, after the loop: 200.00 at a rate of 82500 adds 16.50. The
    // result isn't rounded to cents here.
    if (!taxExempt) t.Tax += t.Labor * taxRates[1] / 1000000.0;

    data::Recordset& parts = RunFresh("PartsTable", {estimateNumber});
    // The amount is worked out from quantity and unit price, in 64 bits, and not read from a
    // stored total.
    for (; !parts.IsEOF(); parts.MoveNext())
        t.Parts += static_cast<double>(static_cast<int64_t>(LongOrZero(parts["Quantity"])) *
                                       LongOrZero(parts["PartPrice"])) / 100.0;
    parts.Close();
    if (!taxExempt) t.Tax += t.Parts * taxRates[0] / 1000000.0;

    // Sublets and waste differ only in command, rate and target fields, so one loop serves both,
    // adding into `t` through the pointers.
    struct Extra {
        const char* command;
        double* sum;
        bool* any;
        int32_t rate;
    } extras[] = {{"SubletsForEstimate", &t.Sublet, &t.HasSublets, taxRates[2]},
                  {"WasteForEstimate", &t.Waste, &t.HasWaste, taxRates[3]}};
    for (const Extra& x : extras) {
        data::Recordset& rs = RunFresh(x.command, {estimateNumber});
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // A row priced 0 still sets its flag, so an estimate with such rows can be told from
            // one without any.
            const double price = LongOrZero(rs["Price"]) / 100.0;
            *x.sum += price;
            *x.any = true;
            // Tax is added row by row, as the flag can differ between rows; NULL or any text other
            // than exactly "Yes" leaves a row untaxed.
            if (!rs["Taxable"].IsNull() && rs["Taxable"].Text() == "Yes") t.Tax += price * x.rate / 1000000.0;
        }
        rs.Close();
    }
    // Summed last, because the loop above still adds to Tax.
    t.Total = t.Labor + t.Parts + t.Sublet + t.Waste + t.Tax;
    return t;
}

} // namespace scheduler
