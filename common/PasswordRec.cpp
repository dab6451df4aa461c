// common/PasswordRec.cpp -- codec of the area-password record.
#include "common/PasswordRec.h"

#include "platform/basic/Bytes.h"
#include "platform/basic/Errors.h"

namespace common {

// Converts between the 252-byte record and its twelve strings, slot n starting at byte 21 * n;
// shorter input raises ErrBadRecordLength, and bytes past 252 are ignored.
PasswordRecord DecodePasswordRec(std::string_view bytes) {
    if (bytes.size() < PasswordRecSize) basic::Raise(basic::ErrBadRecordLength);
    PasswordRecord r;
    for (int slot = 0; slot < PasswordGroupCount; ++slot)
        r.Password[slot] = basic::GetText(bytes, PasswordFieldWidth * slot, PasswordFieldWidth);
    return r;
}

std::string EncodePasswordRec(const PasswordRecord& r) {
    std::string bytes(PasswordRecSize, '\0');
    for (int slot = 0; slot < PasswordGroupCount; ++slot) {
        std::string_view pwd = r.Password[slot];
        // A 25-character password loses its last five here, which keeps the slot's 21st byte NUL.
        basic::PutText(bytes, PasswordFieldWidth * slot, PasswordFieldWidth,
                       pwd.substr(0, PasswordMaxLength));
    }
    return bytes;
}

} // namespace common
