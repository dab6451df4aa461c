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
// Writes PasswordRec and forces the file to disk.
void SavePasswords();

// Results of CheckGroupPassword (the dialog results OK, Cancel, Yes, No).
inline constexpr int16_t PwdNone = 1;      // the area has no password; nothing asked
inline constexpr int16_t PwdCancelled = 2; // the prompt was cancelled
inline constexpr int16_t PwdRight = 6;
inline constexpr int16_t PwdWrong = 7;

// Asks for the password of an area ("Enter " + area + " Password") unless it is empty.
int16_t CheckGroupPassword(const std::string& password, const std::string& area);

} // namespace common
