// receivables/ApplyPayments.cpp -- payments on account, without windows.
#include "receivables/ApplyPayments.h"

#include <array>
#include <cctype>
#include <cmath>
#include <limits>

#include "common/Amounts.h"
#include "common/FirstIndex.h"
#include "common/FixedText.h"
#include "common/ProcessLog.h"
#include "common/RetryLocked.h"
#include "common/SystemRecords.h"
#include "platform/basic/Bytes.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "receivables/DailySales.h"
#include "receivables/ReportText.h"
#include "stores/Customers.h"
#include "stores/Vehicles.h"
#include "stores/WoArchive.h"
#include "stores/WoFigures.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"
#include "workorders/list/mnuWorkorders.h"

namespace receivables {

using WorkOrders::CurrWo;
using WorkOrders::CurrWoTag;

// Holds a callback that Step runs after each stage of a write. It may stay empty, and it is told
// "work file" and then "index" for a payment; CreateOverpaymentWo hands the same Step to
// SaveNewWoFiles.
PaymentWriteLink PaymentWrites;

namespace {

void Step(std::string_view step) {
    if (PaymentWrites.AfterWriteStep) PaymentWrites.AfterWriteStep(step);
}

// Amounts are reckoned in 64 bits but stored in 32-bit fields, so the largest that passes is
// 2147483647 cents, or 21,474,836.47. Anything beyond raises an overflow error instead of being
// cut to a wrong figure.
int32_t Fits32(int64_t cents) {
    if (cents > std::numeric_limits<int32_t>::max() || cents < std::numeric_limits<int32_t>::min())
        basic::Raise(basic::ErrOverflow);
    return static_cast<int32_t>(cents);
}

// The balance the work file's own figures give.
int64_t WorkFileBalance() {
    // The totals go into an otherwise blank tag so that GetWoBalance, which also gives the index
    // entries' balances, works this one out by the same rule.
    WorkOrders::WoTagRec figures;
    figures.Totals = CurrWo.Totals;
    return WorkOrders::GetWoBalance(figures);
}

// IndexNotWritten is worded apart from the others because there the work file already holds the
// payment. Stored gives an empty text, which ApplyPayment never logs.
std::string NotStoredLine(const StoredPayment& s) {
    switch (s.Result) {
    case PaymentStored::WorkFileUnread: return "    *** Not paid: the workorder file could not be read ***";
    case PaymentStored::WorkFileHeld: return "    *** Not paid: the workorder file is in use elsewhere ***";
    case PaymentStored::NoLongerOpen: return "    *** Not paid: the workorder is no longer open ***";
    case PaymentStored::SlotsFull: return "    *** Not paid: all ten payment slots are used ***";
    case PaymentStored::IndexHeld: return "    *** Not paid: ZROPENWO.DAT is in use at another workstation ***";
    case PaymentStored::IndexNotWritten:
        return "    *** Paid in the workorder file only: ZROPENWO.DAT could not be written ***";
    case PaymentStored::Stored: break;
    }
    return "";
}

} // namespace

// Reads the leading number of a typed amount and ignores what follows it: "12.50 cash" gives 1250,
// "1.5.2" gives 150, and "12,50" stops at the comma and gives 1200. Text without a leading number
// gives 0.
int64_t CentsOfText(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // Only a sign, digits and one point are gathered, so strtod never meets an exponent, a hex
    // prefix or a word such as "inf".
    std::string number;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) number += c;
        else if (c == '.' && !point) number += c, point = true;
        else break;
    }
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    if (end == number.c_str()) return 0;
    // Rounds to the nearest cent, because a product such as 0.29 * 100 can fall just under the
    // whole number and a plain cast would lose a cent. In the default rounding mode an exact half
    // goes to the even cent: "0.125" gives 12.
    const double cents = std::nearbyint(value * 100);
    // Written as a negated "less than" so that an infinite value, from a very long run of digits,
    // is refused too. The limit also keeps the cast below within int64_t.
    if (!(std::fabs(cents) < 9.0e15)) basic::Raise(basic::ErrOverflow);
    return static_cast<int64_t>(cents);
}

// The caller owns the file number returned and must close it; LoadOnAcctWos gives it to a
// FileCloser at once.
int OpenIndexForReading() {
    int fn = files::NoFile;
    common::RetryLocked([&] { fn = WorkOrders::OpenActiveWOForReading(); },
                        [](const basic::RuntimeError&) { return false; });
    return fn;
}

// ---- the orders on account --------------------------------------------------------------------

size_t FindOrAddPayCust(OnAcctWos& wos, int32_t customerNumber) {
    for (size_t i = 0; i < wos.Customers.size(); ++i)
        if (wos.Customers[i].CustomerNumber == customerNumber) return i;
    // A customer added here has an empty name. The position is returned rather than a pointer,
    // since a later push_back may move the elements.
    wos.Customers.push_back({customerNumber, ""});
    return wos.Customers.size() - 1;
}

OnAcctWos LoadOnAcctWos() {
    OnAcctWos wos;
    // Told and taken from the entries' bytes: an entry passed over is never decoded, and a
    // customer's name only once, from its last order.
    common::FirstIndex<int32_t> customerAt;
    // Runs parallel to wos.Customers: both grow together, so one position serves both.
    std::vector<std::array<char, 32>> names;
    int fn = OpenIndexForReading();
    common::FileCloser closeIndex(fn);
    WorkOrders::ForEachActiveWOBytes(fn, [&](int64_t offset, std::string_view entry) {
        using namespace WorkOrders;
        const int32_t number = basic::GetI32(entry, 0);
        // Order number 0 is passed over along with every status other than on account.
        if (static_cast<uint8_t>(entry[TagStatusOffset]) != StatusOnAcct || number == 0) return;
        const int32_t customer = basic::GetI32(entry, WoTagCustomerNumberOffset);
        const int32_t count = static_cast<int32_t>(wos.Customers.size());
        int32_t at = customerAt.Find(customer, count, [&](int32_t k) {
            return wos.Customers[static_cast<size_t>(k)].CustomerNumber;
        });
        if (at < 0) {
            // The count taken before the push is the new customer's position.
            at = count;
            wos.Customers.push_back({customer, ""});
            names.emplace_back();
        }
        entry.copy(names[static_cast<size_t>(at)].data(), 32, WoTagCustomerNameOffset);
        // The entry's offset is kept so that PutWoPayment can go straight back to it. The balance
        // is the one at listing time and is read afresh before money is applied.
        wos.Wos.push_back({customer, number, basic::GetI32(entry, WoTagTotalsOffset + WoTotalsDateOffset + 4 * DateClosed),
                           GetWoBalance(entry), false, static_cast<int32_t>(offset)});
    });
    for (size_t k = 0; k < wos.Customers.size(); ++k)
        wos.Customers[k].Name = common::TrimNull(basic::GetTextView(std::string_view(names[k].data(), 32), 0, 32));
    return wos;
}

std::string PayWoLine(const PayWo& wo) {
    return common::SixDigits(wo.WorkorderNumber) + "   " + DateText(wo.WoDate) + " " + RightIn(Amount(wo.Balance), 10);
}

// ---- one payment ------------------------------------------------------------------------------

StoredPayment PutWoPayment(const PayWo& wo, int64_t rest, const Payment& pay) {
    StoredPayment s;
    int fn = files::NoFile;
    try {
        common::RetryLocked([&] { fn = WorkOrders::OpenActiveWOForBinaryWrite(); },
                            [](const basic::RuntimeError&) { return false; });
    } catch (const basic::RuntimeError& e) {
        if (e.Number() != basic::ErrPermissionDenied) throw;
        s.Result = PaymentStored::IndexHeld;
        return s;
    }
    // The entry and the work file are read under the hold, so no other workstation's
    // payment comes between the balance read here and the one written.
    common::FileCloser closeIndex(fn);
    // The offset dates from the listing, so the number is compared to make sure the entry there is
    // still this order's.
    if (WorkOrders::ReadActiveWO(fn, wo.TagOffset, CurrWoTag) || CurrWoTag.WorkorderNumber != wo.WorkorderNumber) {
        s.Result = PaymentStored::NoLongerOpen;
        return s;
    }
    // Record numbers count from 1: offset 0 is record 1, and an offset of two record lengths is
    // record 3.
    WorkOrders::CurrWoTagRecNo = static_cast<int32_t>(wo.TagOffset / static_cast<int32_t>(WorkOrders::WoTagRecLen) + 1);
    int unused = files::NoFile;
    if (!WorkOrders::GetCurrWoRec(false, unused)) {
        s.Result = PaymentStored::WorkFileUnread;
        return s;
    }
    s.Due = WorkFileBalance();
    WorkOrders::WoTotalsRec& t = CurrWo.Totals;
    // A slot is free while its date is below 1, so pay.Day must be 1 or more for the slot filled
    // here to count as used.
    int slot = -1;
    for (int k = 0; k < WorkOrders::SplitCount && slot < 0; ++k)
        if (t.SplitDate[static_cast<size_t>(k)] < 1) slot = k;
    if (slot < 0) {
        // Adding into the last slot would lose that payment's own date and method.
        s.Result = PaymentStored::SlotsFull;
        return s;
    }
    // The smaller of the two is applied. With 5000 left and 8000 due, 5000 is applied and 3000
    // stays open. With a credit of -2000 due, -2000 is applied, the balance becomes 0 and the
    // caller's rest grows to 7000.
    s.Applied = rest < s.Due ? rest : s.Due;
    s.NewBalance = s.Due - s.Applied;
    const size_t k = static_cast<size_t>(slot);
    t.SplitAmount[k] = Fits32(s.Applied);
    t.SplitDate[k] = pay.Day;
    t.SplitType[k] = pay.Method;
    CurrWo.Balance = Fits32(s.NewBalance);
    // A part payment leaves both statuses alone, so the order remains on account.
    if (s.NewBalance == 0) {
        CurrWo.Status = "PAID";
        CurrWoTag.Status = WorkOrders::StatusPaid;
    }
    t.PaymentMethod = WorkOrders::PayMethodSplit;
    CurrWo.PaymentComment = basic::Trim(pay.Comment).substr(0, 32);

    // The work file first: a stop between the two leaves the index behind the work file,
    // never showing a payment the order does not hold.
    try {
        WorkOrders::SaveWo();
    } catch (const basic::RuntimeError& e) {
        s.Result = PaymentStored::WorkFileHeld;
        s.Error = e.what();
        return s;
    }
    Step("work file");
    // The entry takes the totals just saved, so its balance agrees with the work file's.
    CurrWoTag.Totals = CurrWo.Totals;
    try {
        files::PutAt(fn, wo.TagOffset, WorkOrders::EncodeWoTag(CurrWoTag));
        closeIndex.Close();
        common::FlushFile(WorkOrders::OpenWoFileName);
    } catch (const basic::RuntimeError& e) {
        s.Result = PaymentStored::IndexNotWritten;
        s.Error = e.what();
        return s;
    }
    Step("index");
    return s;
}

// ---- the customer of a new order --------------------------------------------------------------

bool LoadCustomerOf(int32_t customer) {
    // A position at or past the tag count means not found. The record read is then checked for its
    // own number before it is used.
    if (Customers::FindCustTag(customer) >= Customers::CustTagCount()) return false;
    return Customers::ReadCustomer() && Customers::CurrCust.Record.CustomerNumber == customer;
}

int32_t CreateOverpaymentWo(int64_t rest, int32_t customer, const std::string& name, std::vector<std::string>& log) {
    const WorkOrders::KeptCurrWo kept;
    // Converted first, so that an amount too large raises before CurrCust or CurrWo is changed.
    const int32_t cents = Fits32(rest);
    if (!LoadCustomerOf(customer)) {
        // No customer record to copy: the block of an order of this customer, else the
        // number and the name the orders carry.
        Customers::CurrCust = {};
        // kept.Wo() is the order that was current on entry, commonly the last one paid, whose
        // customer block can stand in for the record.
        if (kept.Wo().Customer.CustomerNumber == customer) {
            Customers::CurrCust.Record = kept.Wo().Customer;
            Customers::CurrCust.EmailAddress = kept.Wo().EmailAddress;
        } else {
            Customers::CurrCust.Record.CustomerNumber = customer;
            // "Smith,Ann" gives last name "Smith" and first name "Ann"; without a comma the whole
            // name becomes the last name.
            const size_t comma = name.find(',');
            Customers::CurrCust.Record.Lastname = name.substr(0, comma);
            if (comma != std::string::npos) Customers::CurrCust.Record.Firstname = name.substr(comma + 1);
            Customers::CurrCust.Record.PricingLevel = 3;
        }
    }
    workorders::FillNewWo("Sales");
    const int32_t number = CurrWo.WorkorderNumber;
    Vehicles::InitVehRec();
    const int16_t level = CurrWo.Customer.PricingLevel;
    // A level outside 0 to 3 takes the name of level 3, which keeps the index inside the table.
    CurrWo.Pricing = WorkOrders::PriceLevelNames[level >= 0 && level <= 3 ? static_cast<size_t>(level) : 3];
    WorkOrders::WoCreditLine credit;
    credit.Amount = cents;
    credit.Text1 = "OVERPAYMENT";
    WorkOrders::WoCreditLine done;
    done.Text1 = "done";
    CurrWo.Credits = {credit, done};
    // The credit line is positive but the total and balance are negative: 2500 left over makes an
    // order with a balance of -2500.
    CurrWo.Totals.WorkorderTotal = -cents;
    CurrWo.Balance = -cents;
    workorders::SaveNewWoFiles(Step);
    log.push_back("    * OVERPAYMENT * : " + RightIn(Amount(rest), 10));
    log.push_back("    New Workorder # : " + common::SixDigits(number));
    return number;
}

// ---- the run ----------------------------------------------------------------------------------

ApplyRun ApplyPayment(OnAcctWos& wos, int32_t customer, const std::string& customerText,
                      const std::vector<size_t>& chosen, const Payment& pay, std::vector<std::string>& log) {
    ApplyRun run;
    run.Rest = pay.Amount;
    log.push_back("Customer number " + std::to_string(customer) + " " + customerText);
    log.push_back("    Payment date " + pay.DateText + ", Amount = " + Amount(pay.Amount));
    // Credits and zero balances first, so that a credit adds to the money for the others.
    for (bool positive : {false, true}) {
        for (size_t index : chosen) {
            PayWo& wo = wos.Wos.at(index);
            if ((wo.Balance > 0) != positive) continue;
            log.push_back("");
            log.push_back("    Workorder number: " + common::SixDigits(wo.WorkorderNumber));
            const StoredPayment s = PutWoPayment(wo, run.Rest, pay);
            // IndexNotWritten counts as applied here, since the work file has the payment; leaving
            // run.Rest alone would offer the same money twice.
            const bool inWorkFile = s.Result == PaymentStored::Stored || s.Result == PaymentStored::IndexNotWritten;
            if (inWorkFile) {
                log.push_back("    Total Amount Due: " + RightIn(Amount(s.Due), 10));
                log.push_back("    Amount applied  : " + RightIn(Amount(s.Applied), 10));
                log.push_back("    Balance is now  : " + RightIn(Amount(s.NewBalance), 10));
                run.Rest -= s.Applied;
                wo.Balance = s.NewBalance;
            }
            if (s.Result != PaymentStored::Stored) {
                log.push_back(NotStoredLine(s));
                // Without the index nothing further can be stored safely.
                if (s.Result == PaymentStored::IndexHeld || s.Result == PaymentStored::IndexNotWritten) {
                    // Returning here also skips the credit order, so the unapplied rest is only
                    // reported, in the log and in run.Rest.
                    run.Stopped = true;
                    run.StoppedAt = wo.WorkorderNumber;
                    log.push_back("    *** Apply stopped: " + Amount(run.Rest) + " not applied ***");
                    log.push_back("");
                    return run;
                }
                // The other failures touch this order alone: the rest is unchanged and goes on to
                // the next.
                continue;
            }
            if (s.NewBalance == 0) {
                log.push_back("    *** Workorder is now \"PAID\" ***");
                wo.Paid = true;
                // Done while CurrWo still holds the order PutWoPayment has just paid. A failure is
                // only logged, as the payment is already stored.
                if (!WorkOrders::ArchiveWO()) log.push_back("    *** The workorder could not be archived ***");
            }
        }
    }
    if (run.Rest > 0) {
        const size_t c = FindOrAddPayCust(wos, customer);
        run.CreditOrder = CreateOverpaymentWo(run.Rest, customer, wos.Customers[c].Name, log);
    }
    log.push_back("");
    return run;
}

} // namespace receivables
