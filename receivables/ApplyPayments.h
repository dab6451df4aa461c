// receivables/ApplyPayments.h -- a customer's payment on account spread over the orders
// chosen, without windows: the orders on account read from ZROPENWO.DAT, one payment slot
// filled per order, paid orders archived, and the money left over put on a new sales order
// as a credit. Every step is told in log lines; frmApplyPayments shows them.
//
//     OnAcctWos wos = LoadOnAcctWos();
//     Payment pay{.Amount = 12500, .Day = today, .DateText = "03/20/2024", .Method = 3};
//     ApplyRun run = ApplyPayment(wos, 500, "Doe,John", {0, 2}, pay, log);
//
// Cents are whole numbers throughout; the balances are the stored figures, never a text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace receivables {

struct PayCustomer {
    int32_t CustomerNumber = 0;
    std::string Name;   // "Lastname,Firstname" of the customer's last order in file order
};

struct PayWo {
    int32_t CustomerNumber = 0;
    int32_t WorkorderNumber = 0;
    int32_t WoDate = 0;     // DateClosed: the day it went on account
    int64_t Balance = 0;    // cents; follows the payments made in this window
    bool Paid = false;
    int32_t TagOffset = 0;  // byte offset of its entry in ZROPENWO.DAT
};

struct OnAcctWos {
    std::vector<PayCustomer> Customers;   // in the order first met
    std::vector<PayWo> Wos;               // in file order
};

// The orders on account (status byte 4) of ZROPENWO.DAT, read shared.
OnAcctWos LoadOnAcctWos();
// The index of the customer's entry, a new one (name empty) appended when there is none.
size_t FindOrAddPayCust(OnAcctWos& wos, int32_t customerNumber);
// An order's line of the list: number, three blanks, date, one blank, balance in 10.
std::string PayWoLine(const PayWo& wo);

struct Payment {
    int64_t Amount = 0;        // cents
    int32_t Day = 0;           // day number of the payment date
    std::string DateText;      // as typed, "mm/dd/yyyy"
    uint8_t Method = 3;        // PayMethod code
    std::string Comment;
};

// How one order's payment went.
enum class PaymentStored {
    Stored,          // work file and index entry hold it
    WorkFileUnread,  // its work file could not be read: nothing written
    WorkFileHeld,    // its work file could not be written (held elsewhere): nothing written
    NoLongerOpen,    // its index entry holds another order now: nothing written
    SlotsFull,       // all ten payment slots are used: nothing written
    IndexHeld,       // ZROPENWO.DAT is held by another workstation: nothing written
    IndexNotWritten, // the work file holds it, the index entry could not be written
};

struct StoredPayment {
    PaymentStored Result = PaymentStored::Stored;
    int64_t Due = 0;          // the balance re-read under the hold
    int64_t Applied = 0;
    int64_t NewBalance = 0;
    std::string Error;        // the system's words for a failed write
};

// Stores one payment of up to `rest` cents into the order of `wo`: holds ZROPENWO.DAT
// against every other open (another workstation's hold is waited out quietly first),
// re-reads the entry and the work file, pays the smaller of `rest` and the balance read
// there into the first free slot, writes the work file and then the entry. CurrWo and
// CurrWoTag are left holding the order.
StoredPayment PutWoPayment(const PayWo& wo, int64_t rest, const Payment& pay);

struct ApplyRun {
    int64_t Rest = 0;            // cents left when the run ended
    int32_t CreditOrder = 0;     // the overpayment order's number, 0 when none was made
    bool Stopped = false;        // the index was held: the later orders were not paid
    int32_t StoppedAt = 0;       // the order the run stopped at
};

// Applies `pay` to the orders `chosen` (indexes into wos.Wos, in list order) of customer
// `customer` (`customerText` as the choice box shows it): orders with a balance of 0 or
// less first, then the others, and what is left over on a new credit order. Lines are
// added to `log`.
ApplyRun ApplyPayment(OnAcctWos& wos, int32_t customer, const std::string& customerText,
                      const std::vector<size_t>& chosen, const Payment& pay, std::vector<std::string>& log);

// Makes the open "Sales" order holding `rest` cents as the credit line "OVERPAYMENT" for
// `customer` (its record from the customer file; without a tag the customer block of
// `last`, an order of that customer, or the number and name alone). Returns its number;
// CurrWo is put back as it was.
int32_t CreateOverpaymentWo(int64_t rest, int32_t customer, const std::string& name, std::vector<std::string>& log);

// Makes `customer` the current customer (CurrCust) from its tag and record; false when it
// has no tag or its record cannot be read.
bool LoadCustomerOf(int32_t customer);

// ZROPENWO.DAT opened for shared reading; another workstation's write is waited out
// quietly first (error 70 after that). The caller closes it.
int OpenIndexForReading();

// Cents of an amount as the operator types it: leading blanks, a sign, digits and one
// point, read up to the first other character, halves to the even cent.
int64_t CentsOfText(std::string_view text);

// What the payment and late-charge writes report as they go. Empty in the programs; a test
// sets it to stop the process at a step and see what a crash there leaves.
struct PaymentWriteLink {
    // Called after each write of a payment or a new order ("work file", "index", "archive
    // tag").
    std::function<void(std::string_view step)> AfterWriteStep;
};
extern PaymentWriteLink PaymentWrites;

} // namespace receivables
