// common/SysRec.cpp -- codec of the system record.
#include "common/SysRec.h"

#include "platform/basic/Bytes.h"
#include "platform/basic/Errors.h"

namespace common {

namespace {

// A text field as the settings dialogs write it: value, one NUL, then spaces.
void PutSysText(std::string& b, size_t off, size_t len, const std::string& value) {
    basic::PutText(b, off, len, value + '\0', ' ');
}

char GetFlag(std::string_view b, size_t off) { return static_cast<char>(basic::GetU8(b, off)); }
void PutFlag(std::string& b, size_t off, char v) { basic::PutU8(b, off, static_cast<uint8_t>(v)); }

} // namespace

SysRecord DecodeSysRec(std::string_view b) {
    using basic::GetI16, basic::GetI32, basic::GetText, basic::GetRaw;
    if (b.size() < SysRecSize) basic::Raise(basic::ErrBadRecordLength);
    SysRecord r;
    r.next_workorder_number = GetI32(b, 0);
    r.next_estimate_number = GetI32(b, 4);
    r.next_purchaseorder_number = GetI32(b, 8);
    r.next_customer_number = GetI32(b, 12);
    r.next_employee_number = GetI32(b, 16);
    r.prompt_timeout = GetI32(b, 20);
    for (size_t i = 0; i < 4; ++i) r.tax_rate[i] = GetI32(b, 24 + 4 * i);
    r.shop_rate = GetI32(b, 40);
    r.company_name = GetText(b, 44, 32);
    r.company_address = GetText(b, 76, 33);
    r.company_city = GetText(b, 109, 21);
    r.company_state = GetText(b, 130, 3);
    r.company_zip = GetText(b, 133, 11);
    r.company_phone1 = GetText(b, 144, 15);
    r.company_phone2 = GetText(b, 159, 15);
    r.fed_id_number = GetText(b, 174, 21);
    r.state_id_number = GetText(b, 195, 21);
    r.local_id_number = GetText(b, 216, 21);
    for (size_t i = 0; i < 4; ++i) r.markups[i] = GetI32(b, 237 + 4 * i);
    r.hand_msg1 = GetText(b, 253, 79);
    r.hand_msg2 = GetText(b, 332, 79);
    r.reserved1 = GetRaw(b, 411, 112);
    r.use_pre_printed_forms = GetFlag(b, 523);
    r.tof_offset = GetI16(b, 524);
    r.lines_from_tof = GetI16(b, 526);
    r.reserved2 = GetRaw(b, 528, 5);
    r.tax_record = DecodeTaxRec(b, SysRecTaxOffset);
    r.reserved3 = GetRaw(b, 691, 8);
    r.labor_surcharge_percent = GetI32(b, 699);
    r.parts_surcharge_percent = GetI32(b, 703);
    r.surcharge_description = GetText(b, 707, 79);
    r.vavoz_terms = GetText(b, 786, 79);
    r.state_reg_number = GetText(b, 865, 21);
    r.printer_device = GetText(b, 886, 5);
    r.show_hours = GetFlag(b, 891);
    r.show_list = GetFlag(b, 892);
    r.invoice_printer_device = GetText(b, 893, 5);
    r.label_printer_device = GetText(b, 898, 5);
    r.side_by_side = GetFlag(b, 903);
    r.print_check_list = GetFlag(b, 904);
    r.shell_command_line = GetText(b, 905, 79);
    r.graphic_print = GetFlag(b, 984);
    r.vavoz_late_charge_percent = GetI32(b, 985);
    r.three_wide_labels = GetFlag(b, 989);
    r.extra_company_name = GetText(b, 990, 41);
    r.form_length = GetI16(b, 1031);
    r.surcharge_is_sublet = GetFlag(b, 1033);
    r.postcards_tractor_feed = GetFlag(b, 1034);
    r.postcards_avery_5389 = GetFlag(b, 1035);
    r.default_wo_copies = GetI16(b, 1036);
    return r;
}

std::string EncodeSysRec(const SysRecord& r) {
    using basic::PutI16, basic::PutI32, basic::PutText;
    std::string b(SysRecSize, '\0');
    PutI32(b, 0, r.next_workorder_number);
    PutI32(b, 4, r.next_estimate_number);
    PutI32(b, 8, r.next_purchaseorder_number);
    PutI32(b, 12, r.next_customer_number);
    PutI32(b, 16, r.next_employee_number);
    PutI32(b, 20, r.prompt_timeout);
    for (size_t i = 0; i < 4; ++i) PutI32(b, 24 + 4 * i, r.tax_rate[i]);
    PutI32(b, 40, r.shop_rate);
    PutSysText(b, 44, 32, r.company_name);
    PutSysText(b, 76, 33, r.company_address);
    PutSysText(b, 109, 21, r.company_city);
    PutSysText(b, 130, 3, r.company_state);
    PutSysText(b, 133, 11, r.company_zip);
    PutSysText(b, 144, 15, r.company_phone1);
    PutSysText(b, 159, 15, r.company_phone2);
    PutSysText(b, 174, 21, r.fed_id_number);
    PutSysText(b, 195, 21, r.state_id_number);
    PutSysText(b, 216, 21, r.local_id_number);
    for (size_t i = 0; i < 4; ++i) PutI32(b, 237 + 4 * i, r.markups[i]);
    PutSysText(b, 253, 79, r.hand_msg1);
    PutSysText(b, 332, 79, r.hand_msg2);
    // Reserved bytes go back exactly as read (a short value is NUL-padded, never cut short).
    PutText(b, 411, 112, r.reserved1);
    PutFlag(b, 523, r.use_pre_printed_forms);
    PutI16(b, 524, r.tof_offset);
    PutI16(b, 526, r.lines_from_tof);
    PutText(b, 528, 5, r.reserved2);
    PutTaxRec(b, SysRecTaxOffset, r.tax_record);
    PutText(b, 691, 8, r.reserved3);
    PutI32(b, 699, r.labor_surcharge_percent);
    PutI32(b, 703, r.parts_surcharge_percent);
    PutSysText(b, 707, 79, r.surcharge_description);
    PutSysText(b, 786, 79, r.vavoz_terms);
    PutSysText(b, 865, 21, r.state_reg_number);
    PutSysText(b, 886, 5, r.printer_device);
    PutFlag(b, 891, r.show_hours);
    PutFlag(b, 892, r.show_list);
    PutSysText(b, 893, 5, r.invoice_printer_device);
    PutSysText(b, 898, 5, r.label_printer_device);
    PutFlag(b, 903, r.side_by_side);
    PutFlag(b, 904, r.print_check_list);
    PutSysText(b, 905, 79, r.shell_command_line);
    PutFlag(b, 984, r.graphic_print);
    PutI32(b, 985, r.vavoz_late_charge_percent);
    PutFlag(b, 989, r.three_wide_labels);
    PutSysText(b, 990, 41, r.extra_company_name);
    PutI16(b, 1031, r.form_length);
    PutFlag(b, 1033, r.surcharge_is_sublet);
    PutFlag(b, 1034, r.postcards_tractor_feed);
    PutFlag(b, 1035, r.postcards_avery_5389);
    PutI16(b, 1036, r.default_wo_copies);
    return b;
}

} // namespace common
