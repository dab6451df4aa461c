// stores/FollowUps.h -- the follow-up store: ZRFOLLOW.DAT (one 596-byte FollowUpRec per
// reminder that a vehicle is due back; freed slots stay and are reused) and the selection
// file ZRFOLLOW.QRY (a 51-character description, then copies of records).
//
// The work-order editor creates a record when it stores a labor line with a follow-up date
// and frees the old line's records when the follow-up of a line changes:
//
//     FollowUps::FreeFollowUpsByMatch(CurrWo, oldLine);
//     FollowUps::CreateFollowUp(CurrWo, newLine);
//
// Every writer holds the whole file against other readers and writers for one operation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "stores/WorkOrders.h"

namespace FollowUps {

inline constexpr size_t FollowUpRecSize = 596;
inline constexpr size_t FollowUpQryHeaderSize = 51;
inline constexpr size_t FollowUpDescrWidth = 513;
inline constexpr const char* FollowUpFileName = "ZRFOLLOW.DAT";
inline constexpr const char* FollowUpQryFileName = "ZRFOLLOW.QRY";

struct FollowUpRec {
    uint8_t Flag = 0;               // file: 0 free, 1 active; selection copy: 1 selected
    int32_t CustomerNumber = 0;
    std::string VIN;                // 21
    std::string Lic;                // 11
    int32_t DateGenerated = 0;      // day number
    int16_t Cnt = 0;                // reminders printed
    int32_t WorkorderNumber = 0;
    int32_t DateDueBack = 0;
    int32_t MileageDueBack = 0;
    int32_t DateLastReminded = 0;   // 0 never
    std::string Descr;              // 513, the labor line's texts joined by TAB, space-filled
    int32_t MechanicNumber = 0;
    int32_t Hours = 0;              // hundredths
    int32_t ShopRate = 0;           // cents per hour
    int32_t ExtendedLabor = 0;      // cents
    int32_t QryOffset = 0;          // offset of the copy in ZRFOLLOW.QRY
    int32_t DatOffset = 0;          // offset of the record in ZRFOLLOW.DAT

    bool operator==(const FollowUpRec&) const = default;
};

// `bytes` must hold FollowUpRecSize bytes. Texts read up to the first NUL, trimmed.
FollowUpRec DecodeFollowUpRec(std::string_view bytes);
std::string EncodeFollowUpRec(const FollowUpRec& rec);

extern FollowUpRec CurrFollowUp;

// ZRFOLLOW.DAT in binary mode for reading and writing, held against every other open,
// under a new file number (logged). Errors go to the caller.
int OpenFurForUpdate(int& fileNumber);

// The Descr of a labor line: the first text line trimmed, then TAB and each further line
// that is not blank.
std::string FollowUpDescr(const WorkOrders::WoLaborLine& line);

// Writes an active record for the labor line of the work order at the first free slot (or
// the end); it becomes CurrFollowUp. Returns its offset.
int32_t CreateFollowUp(const WorkOrders::WorkorderRec& wo, const WorkOrders::WoLaborLine& line);

// Frees every active record of the work order's customer, number and vehicle with the
// line's due date and mileage; returns how many.
int FreeFollowUpsByMatch(const WorkOrders::WorkorderRec& wo, const WorkOrders::WoLaborLine& line);

// True when such a record (any non-zero Flag) is on file.
bool FollowUpExists(const WorkOrders::WorkorderRec& wo, const WorkOrders::WoLaborLine& line);

// The active records of a customer's vehicle: those whose VIN equals the non-empty `vin`,
// or, without one, whose licence equals the non-empty `licence`. DatOffset from the
// position. A missing file holds none.
std::vector<FollowUpRec> FindFollowUps(int32_t customerNumber, std::string_view vin, std::string_view licence);

// Every active record in file order, DatOffset from its position (the who's-due list).
std::vector<FollowUpRec> ReadFollowUps();

// Frees the record a copy was made of: only when the slot at its DatOffset still holds
// that follow-up (same customer, order, vehicle, dates and mileage) and is active, and
// only its Flag is written, so that a slot freed or reused meanwhile is left alone. True
// when it was freed.
bool FreeFollowUp(const FollowUpRec& copy);
// The same through an open of OpenFurForUpdate.
bool FreeFollowUp(int fileNumber, const FollowUpRec& copy);

// "Followup information for " + the range ("everything" and 16 blanks without a start;
// the end as 6 + 10 blanks without an end). Dates are day numbers, 0 for none.
std::string FollowUpQryDescription(int32_t fromDay, int32_t toDay);

// Replaces ZRFOLLOW.QRY as a whole: the description and the copies, each with its own
// QryOffset. The file is held against every other open meanwhile and rewritten through a
// side copy, so that a reader never sees half a selection and a crash leaves the previous
// one. Error 70 while another workstation holds the file; it is then left as it was.
void WriteFollowUpQry(const std::string& description, std::vector<FollowUpRec>& copies);
// The selection file's copies (empty when there is none); `description` gets its header.
// A partial copy at the end is not read.
std::vector<FollowUpRec> ReadFollowUpQry(std::string& description);

// ---- The reminder update of the postcards --------------------------------------------

enum class ReminderWrite { Written, Mismatch };

// Stores the copy's Cnt and DateLastReminded, and nothing else, in the record at its
// DatOffset, when that record is still this follow-up (active, same customer, order,
// vehicle, creation day, due date and mileage). Raises when the file cannot be opened
// (error 70 while another workstation holds it); then nothing is written.
ReminderWrite StoreReminder(const FollowUpRec& copy);
// The same for the copy at its QryOffset in ZRFOLLOW.QRY, when that one has the same
// CustomerNumber and WorkorderNumber; `onFile` gets the copy found there.
ReminderWrite StoreReminderInQry(const FollowUpRec& copy, FollowUpRec& onFile);

// ---- The labor dialog's look-up --------------------------------------------------

// The keys a labor line's reminder is found by.
struct FollowupKey {
    int32_t CustomerNumber = 0;
    int32_t WorkorderNumber = 0;
    int32_t DateDueBack = 0;      // day number
    int32_t MileageDueBack = 0;
    std::string VIN;
    std::string Lic;
};

enum class FollowupLookup { Found, NotFound, Unavailable };

// Looks for an in-use reminder with these keys, the file held exclusively meanwhile. A
// missing file holds none. While another workstation holds the file the operator may retry
// ("Follow-up file locked by another user."); Cancel gives Unavailable.
FollowupLookup FindFollowup(const FollowupKey& key);

} // namespace FollowUps
