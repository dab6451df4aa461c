// Round trips of the shell's record codecs against hand-made bytes at their exact sizes.
#include <gtest/gtest.h>

#include <string>

#include "platform/basic/Bytes.h"
#include "platform/basic/Errors.h"
#include "common/MakeModelRec.h"
#include "common/PasswordRec.h"
#include "common/SysRec.h"
#include "common/TaxRec.h"
#include "testing/FullWidthText.h"

using namespace common;

namespace {

// Writes values at literal offsets, decodes them, compares the fields, then encodes again and
// compares bytes, so a reader and writer that agree on the same wrong offset still fail.
// HandMadeTaxBytes serves both the tax test and the tax copy embedded in the system record.
// Numbers and reserved bytes must come back unchanged, while texts may return with the encoder's
// own filler, which is why the system and password tests compare some ranges against spelled-out
// strings.
void PutRawI32(std::string& b, size_t off, int32_t v) { basic::PutI32(b, off, v); }

std::string HandMadeTaxBytes() {
    std::string b(TaxRecSize, '\0');
    PutRawI32(b, 0, 62000);      // fica_percent
    PutRawI32(b, 4, 14280000);   // fica_wage_base
    PutRawI32(b, 16, 6000);      // futa_percent
    PutRawI32(b, 24, 27000);     // suta_percent
    PutRawI32(b, 44, 123);       // local_wage_base
    // The three allowance tables start 36 bytes apart, nine four-byte slots each. State slot 8
    // lands at 84 + 32 = 116, the last one before the local table at 120, so a wrong table length
    // shows up here.
    PutRawI32(b, 48 + 4 * 1, 7700);  // federal weekly allowance
    PutRawI32(b, 84 + 4 * 8, 555);   // state daily allowance
    PutRawI32(b, 120 + 4 * 4, 999);  // local monthly allowance
    basic::PutI16(b, 156, 1);        // savings_is_401K
    return b;
}

} // namespace

TEST(ShellTaxRecCodec, FieldsAtTheirOffsetsAndBackByteForByte) {
    const std::string bytes = HandMadeTaxBytes();
    TaxRecord r = DecodeTaxRec(bytes);
    EXPECT_EQ(r.fica_percent, 62000);
    EXPECT_EQ(r.fica_wage_base, 14280000);
    EXPECT_EQ(r.futa_percent, 6000);
    EXPECT_EQ(r.suta_percent, 27000);
    EXPECT_EQ(r.local_wage_base, 123);
    EXPECT_EQ(r.federal_allowance[1], 7700);
    EXPECT_EQ(r.state_allowance[8], 555);
    EXPECT_EQ(r.local_allowance[4], 999);
    EXPECT_EQ(r.savings_is_401K, 1);
    const std::string out = EncodeTaxRec(r);
    EXPECT_EQ(out.size(), TaxRecSize);
    EXPECT_EQ(out, bytes);
}

TEST(ShellTaxRecCodec, ShortBufferIsABadRecordLength) {
    // The two-byte flag at 156 ends at 158, so 157 bytes cut it in half; the decoder must raise
    // instead of reading a partial record.
    EXPECT_THROW(DecodeTaxRec(std::string(157, '\0')), basic::RuntimeError);
}

TEST(ShellSysRecCodec, HandMadeRecordReadsAtTheOffsetsOfTheLayout) {
    std::string b(SysRecSize, '\0');
    PutRawI32(b, 0, 1001);                                  // next_workorder_number
    PutRawI32(b, 12, 5005);                                 // next_customer_number
    // Slot 3 sits at 24 + 12 = 36.
    PutRawI32(b, 24 + 4 * 3, 65000);                        // tax_rate waste
    // The explicit length 13 keeps the NUL inside the string: 12 characters, the NUL, then 19
    // spaces of fill. The decoder has to stop at the NUL and not return the filler.
    basic::PutText(b, 44, 32, std::string("Joe's Garage\0", 13), ' ');
    basic::PutText(b, 76, 33, std::string(33, 'A'));        // full field, no NUL
    basic::PutText(b, 130, 3, "NY", ' ');                   // space-filled, no NUL
    // Slot 3 lies at 237 + 12 = 249 and ends right where hand_msg1 begins, at 253. Numbers sit at
    // odd offsets because the record has no alignment padding.
    PutRawI32(b, 237 + 4 * 3, 400000);                      // markups retail
    // Gives all 112 bytes different values: 27 at 411, up to 127 at 511, then 0 at 512 and 10 at
    // 522. A reserved block that is shifted or blanked on the way through cannot compare equal.
    for (size_t i = 411; i < 523; ++i) b[i] = static_cast<char>(i & 0x7f); // reserved1
    b[523] = 'Y';
    basic::PutI16(b, 526, -3);                              // lines_from_tof
    b[530] = '\x7f';                                        // reserved2
    // Replaces exactly as many bytes as it inserts, so the fields behind the tax copy keep their
    // offsets.
    b.replace(SysRecTaxOffset, TaxRecSize, HandMadeTaxBytes());
    b[695] = 'z';                                           // reserved3
    PutRawI32(b, 699, -50000);                              // labor surcharge
    // The decoder must hand an unexpected flag value through as it is, not turn it into Y or N.
    b[891] = ' ';                                           // show_hours: neither Y nor N
    PutRawI32(b, 985, 15000);
    basic::PutText(b, 990, 41, "Since 1962");
    basic::PutI16(b, 1031, 66);
    b[1035] = 'Y';
    basic::PutI16(b, 1036, 2);

    SysRecord r = DecodeSysRec(b);
    EXPECT_EQ(r.next_workorder_number, 1001);
    EXPECT_EQ(r.next_customer_number, 5005);
    EXPECT_EQ(r.tax_rate[3], 65000);
    EXPECT_EQ(r.company_name, "Joe's Garage");
    EXPECT_EQ(r.company_address, std::string(33, 'A'));
    EXPECT_EQ(r.company_state, "NY");
    EXPECT_EQ(r.markups[3], 400000);
    EXPECT_EQ(r.use_pre_printed_forms, 'Y');
    EXPECT_EQ(r.lines_from_tof, -3);
    EXPECT_EQ(r.tax_record.fica_percent, 62000);
    EXPECT_EQ(r.tax_record.savings_is_401K, 1);
    EXPECT_EQ(r.labor_surcharge_percent, -50000);
    EXPECT_EQ(r.show_hours, ' ');
    EXPECT_EQ(r.vavoz_late_charge_percent, 15000);
    EXPECT_EQ(r.extra_company_name, "Since 1962");
    EXPECT_EQ(r.form_length, 66);
    EXPECT_EQ(r.postcards_avery_5389, 'Y');
    EXPECT_EQ(r.default_wo_copies, 2);

    // Written back: numbers, flags, the tax copy and the reserved bytes come back exactly;
    // texts come back in the writer's own fill (value, one NUL, spaces).
    const std::string out = EncodeSysRec(r);
    // Stops the test on a wrong size, since substr throws when its start lies beyond the end.
    ASSERT_EQ(out.size(), SysRecSize);
    EXPECT_EQ(out.substr(0, 44), b.substr(0, 44));
    EXPECT_EQ(out.substr(44, 32), std::string("Joe's Garage\0", 13) + std::string(19, ' '));
    EXPECT_EQ(out.substr(76, 33), std::string(33, 'A'));
    // Two characters and the NUL use up the three bytes, so no space follows; the input had a
    // space there.
    EXPECT_EQ(out.substr(130, 3), std::string("NY\0", 3));
    EXPECT_EQ(out.substr(411, 122), b.substr(411, 122));   // reserved1 .. reserved2
    EXPECT_EQ(out.substr(533, 166), b.substr(533, 166));   // tax copy and reserved3
    EXPECT_EQ(out.substr(985, 5), b.substr(985, 5));
    EXPECT_EQ(out.substr(1031, 7), b.substr(1031, 7));
    EXPECT_EQ(DecodeSysRec(out).company_name, "Joe's Garage");
}

// Every text of the system record at its full width: read whole, written back in place.
TEST(ShellSysRecCodec, EveryTextAtItsFullWidthReadsAndWritesBack) {
    // Offsets and widths are written out here, independent of the codec, and the member pointer
    // lets one loop check every text. Neighbours touch in places, such as 44 + 32 = 76, so a width
    // off by one spills into the next field.
    const struct {
        const char* name;
        size_t offset, width;
        std::string SysRecord::*field;
    } fields[] = {
        {"company_name", 44, 32, &SysRecord::company_name},
        {"company_address", 76, 33, &SysRecord::company_address},
        {"company_city", 109, 21, &SysRecord::company_city},
        {"company_state", 130, 3, &SysRecord::company_state},
        {"company_zip", 133, 11, &SysRecord::company_zip},
        {"company_phone1", 144, 15, &SysRecord::company_phone1},
        {"company_phone2", 159, 15, &SysRecord::company_phone2},
        {"fed_id_number", 174, 21, &SysRecord::fed_id_number},
        {"state_id_number", 195, 21, &SysRecord::state_id_number},
        {"local_id_number", 216, 21, &SysRecord::local_id_number},
        {"hand_msg1", 253, 79, &SysRecord::hand_msg1},
        {"hand_msg2", 332, 79, &SysRecord::hand_msg2},
        {"surcharge_description", 707, 79, &SysRecord::surcharge_description},
        {"vavoz_terms", 786, 79, &SysRecord::vavoz_terms},
        {"state_reg_number", 865, 21, &SysRecord::state_reg_number},
        {"printer_device", 886, 5, &SysRecord::printer_device},
        {"invoice_printer_device", 893, 5, &SysRecord::invoice_printer_device},
        {"label_printer_device", 898, 5, &SysRecord::label_printer_device},
        {"shell_command_line", 905, 79, &SysRecord::shell_command_line},
        {"extra_company_name", 990, 41, &SysRecord::extra_company_name},
    };
    // Starting from an encoded default record leaves the bytes between the texts as the encoder
    // writes them, which the comparison of the whole record at the end relies on.
    std::string b = EncodeSysRec(SysRecord{});
    // Each field is filled from its own letter, 'A' to 'T', so text read from a neighbouring field
    // is noticed.
    for (size_t i = 0; i < std::size(fields); ++i)
        b.replace(fields[i].offset, fields[i].width, testsupport::FullWidthText(fields[i].width, static_cast<char>('A' + i)));
    const SysRecord r = DecodeSysRec(b);
    for (size_t i = 0; i < std::size(fields); ++i)
        EXPECT_EQ(r.*fields[i].field, testsupport::FullWidthText(fields[i].width, static_cast<char>('A' + i)))
            << fields[i].name;
    EXPECT_EQ(EncodeSysRec(r), b);
}

TEST(ShellSysRecCodec, DefaultRecordIsExactlyTheSizeAndFlagsReadAsNo) {
    SysRecord r;
    const std::string out = EncodeSysRec(r);
    EXPECT_EQ(out.size(), 1038u);
    EXPECT_EQ(out[891], 'N');
    // An empty text is still a NUL followed by spaces, not a run of NULs.
    EXPECT_EQ(out[44], '\0');
    EXPECT_EQ(out[45], ' ');
}

TEST(ShellPasswordRecCodec, TwelveSlotsOf21Bytes) {
    std::string b(PasswordRecSize, '\0');
    basic::PutText(b, 0, 21, "alpha");
    // Slot 3 starts at 63. Decoding strips the spaces on both sides, so encoding cannot reproduce
    // these bytes and the check below spells out the expected slot.
    basic::PutText(b, 21 * 3, 21, "  cust pw  ", ' ');     // spaces around, space-filled
    // The last slot, 231 to 251, filled to the end of the record: reading must stop at the slot's
    // width without a NUL to end it.
    basic::PutText(b, 21 * 11, 21, std::string(21, 'x'));  // 21 characters, no NUL
    PasswordRecord r = DecodePasswordRec(b);
    EXPECT_EQ(r.Password[PwdWorkorders], "alpha");
    EXPECT_EQ(r.Password[PwdCustomerVehicle], "cust pw");
    EXPECT_EQ(r.Password[PwdEdit], std::string(21, 'x'));
    EXPECT_EQ(r.Password[PwdSecurity], "");

    const std::string out = EncodePasswordRec(r);
    ASSERT_EQ(out.size(), 252u);
    EXPECT_EQ(out.substr(0, 21), b.substr(0, 21));
    EXPECT_EQ(out.substr(63, 21), std::string("cust pw") + std::string(14, '\0'));
    // At most 20 characters are stored, so a NUL always ends the slot.
    EXPECT_EQ(out.substr(231, 21), std::string(20, 'x') + '\0');
}

TEST(ShellMakeModelRecCodec, NameAndLinksAtTheirOffsets) {
    std::string b(MakeModelRecSize, '\0');
    basic::PutText(b, 0, 21, "CHEVROLET");
    basic::PutI32(b, 21, -1);
    basic::PutI32(b, 25, 58);
    MakeModelRec r = DecodeMakeModelRec(b);
    EXPECT_EQ(r.Name, "CHEVROLET");
    EXPECT_EQ(r.Link1, -1);
    EXPECT_EQ(r.Link2, 58);
    // The whole record can be compared because the name's filler is NUL on both sides.
    EXPECT_EQ(EncodeMakeModelRec(r), b);

    // Unlike a password slot, the name may use its full width: 21 letters remain and no NUL ends
    // them.
    r.Name = std::string(25, 'M'); // cut to 21
    std::string out = EncodeMakeModelRec(r);
    ASSERT_EQ(out.size(), 29u);
    EXPECT_EQ(out.substr(0, 21), std::string(21, 'M'));
}
