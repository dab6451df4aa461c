// common/Passwords.h -- the area passwords of ZRPASSWD.DAT and the prompt that checks them.
//
// The passwords stay in the file as the shop typed them (other workstations read it); no
// password is ever written to the log or shown in a message.
#pragma once

#include <cstdint>
#include <string>

#include "common/PasswordRec.h"

namespace common {

// Every field empty (every area open) until LoadPasswords.
extern PasswordRecord PasswordRec;

// Fills PasswordRec from the file; an empty or missing file leaves it as it was.
void LoadPasswords();
// Writes `rec` as the record of ZRPASSWD.DAT under one exclusive open, whole or not at all,
// and only then makes it PasswordRec. A file another copy holds (error 70) or a failed
// write raises to the caller, and PasswordRec stays as it was.
void SavePasswords(const PasswordRecord& rec);
// The same for PasswordRec itself.
void SavePasswords();

// Results of CheckGroupPassword (the dialog results OK, Cancel, Yes, No).
inline constexpr int16_t PwdNone = 1;      // the area has no password; nothing asked
inline constexpr int16_t PwdCancelled = 2; // the prompt was cancelled
inline constexpr int16_t PwdRight = 6;
inline constexpr int16_t PwdWrong = 7;

// Asks for the password of an area ("Enter " + area + " Password") unless it is empty.
int16_t CheckGroupPassword(const std::string& password, const std::string& area);

} // namespace common
