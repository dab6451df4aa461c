// common/TaxRec.cpp -- codec of the payroll constants record.
#include "common/TaxRec.h"

#include "platform/basic/Bytes.h"
#include "platform/basic/Errors.h"

namespace common {

namespace {

// The twelve leading rate and wage-base fields in disk order.
std::array<int32_t TaxRecord::*, 12> RateFields() {
    return {&TaxRecord::fica_percent,     &TaxRecord::fica_wage_base,
            &TaxRecord::medicare_percent, &TaxRecord::medicare_wage_base,
            &TaxRecord::futa_percent,     &TaxRecord::futa_wage_base,
            &TaxRecord::suta_percent,     &TaxRecord::suta_wage_base,
            &TaxRecord::sit_percent,      &TaxRecord::sit_wage_base,
            &TaxRecord::local_percent,    &TaxRecord::local_wage_base};
}

constexpr size_t FederalBlock = TaxOffFederalAllowance, StateBlock = TaxOffStateAllowance,
                 LocalBlock = TaxOffLocalAllowance, Flag401K = TaxOff401K;
static_assert(TaxOffFicaPercent == 0 && TaxOffMedicarePercent == 4 * 2 && TaxOffSitPercent == 4 * 8 &&
              TaxOffLocalPercent == 4 * 10);   // their places among RateFields

} // namespace

TaxRecord DecodeTaxRec(std::string_view bytes, size_t off) {
    if (off > bytes.size() || bytes.size() - off < TaxRecSize) basic::Raise(basic::ErrBadRecordLength);
    TaxRecord r;
    auto fields = RateFields();
    for (size_t i = 0; i < fields.size(); ++i) r.*fields[i] = basic::GetI32(bytes, off + 4 * i);
    for (size_t p = 0; p < 9; ++p) {
        r.federal_allowance[p] = basic::GetI32(bytes, off + FederalBlock + 4 * p);
        r.state_allowance[p] = basic::GetI32(bytes, off + StateBlock + 4 * p);
        r.local_allowance[p] = basic::GetI32(bytes, off + LocalBlock + 4 * p);
    }
    r.savings_is_401K = basic::GetI16(bytes, off + Flag401K);
    return r;
}

void PutTaxRec(std::string& bytes, size_t off, const TaxRecord& r) {
    auto fields = RateFields();
    for (size_t i = 0; i < fields.size(); ++i) basic::PutI32(bytes, off + 4 * i, r.*fields[i]);
    for (size_t p = 0; p < 9; ++p) {
        basic::PutI32(bytes, off + FederalBlock + 4 * p, r.federal_allowance[p]);
        basic::PutI32(bytes, off + StateBlock + 4 * p, r.state_allowance[p]);
        basic::PutI32(bytes, off + LocalBlock + 4 * p, r.local_allowance[p]);
    }
    basic::PutI16(bytes, off + Flag401K, r.savings_is_401K);
}

std::string EncodeTaxRec(const TaxRecord& r) {
    std::string bytes(TaxRecSize, '\0');
    PutTaxRec(bytes, 0, r);
    return bytes;
}

} // namespace common
