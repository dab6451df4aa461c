// common/SysRec.h -- the shop-wide settings record, record 1 of ZRSYSTEM.DAT (1038 bytes).
//
// Texts hold the trimmed value; the writer stores the value, one NUL, then spaces (a value
// that fills its field gets no NUL). Y/N flags keep the byte as stored: readers test for
// 'Y'. The reserved fields are carried through byte for byte.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/TaxRec.h"

namespace common {

inline constexpr size_t SysRecSize = 1038;
inline constexpr size_t SysRecTaxOffset = 533;

struct SysRecord {
    int32_t next_workorder_number = 0;
    int32_t next_estimate_number = 0;
    int32_t next_purchaseorder_number = 0;
    int32_t next_customer_number = 0;
    int32_t next_employee_number = 0;
    int32_t prompt_timeout = 0;
    std::array<int32_t, 4> tax_rate{}; // parts, labor, sublet, waste (millionths)
    int32_t shop_rate = 0;             // cents per hour
    std::string company_name;          // S32
    std::string company_address;       // S33
    std::string company_city;          // S21
    std::string company_state;         // S3
    std::string company_zip;           // S11
    std::string company_phone1;        // S15
    std::string company_phone2;        // S15
    std::string fed_id_number;         // S21
    std::string state_id_number;       // S21
    std::string local_id_number;       // S21
    std::array<int32_t, 4> markups{};  // by PricingLevel (millionths)
    std::string hand_msg1;             // S79
    std::string hand_msg2;             // S79
    std::string reserved1 = std::string(112, '\0');
    char use_pre_printed_forms = 'N';
    int16_t tof_offset = 0;
    int16_t lines_from_tof = 0;
    std::string reserved2 = std::string(5, '\0');
    TaxRecord tax_record;
    std::string reserved3 = std::string(8, '\0');
    int32_t labor_surcharge_percent = 0;
    int32_t parts_surcharge_percent = 0;
    std::string surcharge_description; // S79
    std::string vavoz_terms;           // S79
    std::string state_reg_number;      // S21
    std::string printer_device;        // S5
    char show_hours = 'N';
    char show_list = 'N';
    std::string invoice_printer_device; // S5
    std::string label_printer_device;   // S5
    char side_by_side = 'N';
    char print_check_list = 'N';
    std::string shell_command_line;     // S79
    char graphic_print = 'N';
    int32_t vavoz_late_charge_percent = 0;
    char three_wide_labels = 'N';
    std::string extra_company_name;     // S41
    int16_t form_length = 0;
    char surcharge_is_sublet = 'N';
    char postcards_tractor_feed = 'N';
    char postcards_avery_5389 = 'N';
    int16_t default_wo_copies = 0;
};

// `bytes` must hold SysRecSize bytes.
SysRecord DecodeSysRec(std::string_view bytes);
std::string EncodeSysRec(const SysRecord& rec);

} // namespace common
