// common/TaxRec.h -- the payroll constants, record 1 of ZRSYSTAX.DAT (158 bytes).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace common {

inline constexpr size_t TaxRecSize = 158;

// Rates in millionths (percent x 10000), wage bases and allowances in cents. Element p of
// an allowance block belongs to PayPeriod p.
struct TaxRecord {
    int32_t fica_percent = 0;
    int32_t fica_wage_base = 0;
    int32_t medicare_percent = 0;
    int32_t medicare_wage_base = 0;
    int32_t futa_percent = 0;
    int32_t futa_wage_base = 0;
    int32_t suta_percent = 0;
    int32_t suta_wage_base = 0;
    int32_t sit_percent = 0;
    int32_t sit_wage_base = 0;
    int32_t local_percent = 0;
    int32_t local_wage_base = 0;
    std::array<int32_t, 9> federal_allowance{};
    std::array<int32_t, 9> state_allowance{};
    std::array<int32_t, 9> local_allowance{};
    int16_t savings_is_401K = 0; // 1 = the savings deduction is a 401K deferral
};

// Where fields lie in the record's bytes, for the readers of the few fields they need.
inline constexpr size_t TaxOffFicaPercent = 0, TaxOffMedicarePercent = 8, TaxOffSitPercent = 32,
                        TaxOffLocalPercent = 40, TaxOffFederalAllowance = 48, TaxOffStateAllowance = 84,
                        TaxOffLocalAllowance = 120, TaxOff401K = 156;

// `bytes` must hold at least TaxRecSize bytes from `off`.
TaxRecord DecodeTaxRec(std::string_view bytes, size_t off = 0);
std::string EncodeTaxRec(const TaxRecord& rec);
// Writes the 158 bytes into `bytes` at `off` (for the copies inside other records).
void PutTaxRec(std::string& bytes, size_t off, const TaxRecord& rec);

} // namespace common
