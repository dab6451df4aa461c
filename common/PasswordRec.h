// common/PasswordRec.h -- the twelve area passwords, record 1 of ZRPASSWD.DAT (252 bytes).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace common {

inline constexpr size_t PasswordRecSize = 252;
inline constexpr size_t PasswordFieldWidth = 21;
// At most 20 characters are stored, so a NUL always ends the slot.
inline constexpr size_t PasswordMaxLength = 20;

// Slots of PasswordRecord::Password, one per protected area.
enum PasswordGroup : int {
    PwdWorkorders = 0,
    PwdInventory = 1,
    PwdPurchaseOrders = 2,
    PwdCustomerVehicle = 3,
    PwdEmployee = 4,
    PwdVendor = 5,
    PwdReporting = 6,
    PwdPayroll = 7,
    PwdSystem = 8,
    PwdComments = 9,
    PwdSecurity = 10,
    PwdEdit = 11,
};
inline constexpr int PasswordGroupCount = 12;

struct PasswordRecord {
    // Each as read (text before the first NUL, trimmed); empty = the area is open.
    std::array<std::string, PasswordGroupCount> Password;
};

PasswordRecord DecodePasswordRec(std::string_view bytes);
std::string EncodePasswordRec(const PasswordRecord& rec);

} // namespace common
