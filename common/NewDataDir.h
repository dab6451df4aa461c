// common/NewDataDir.h -- a fresh data directory the main program starts on.
#pragma once

#include <string>

#include "common/SysRec.h"

namespace common {

// Creates `dir` (and its parents) with ZRSYSTEM.DAT and ZRSYSTAX.DAT holding the defaults
// (company "My Shop", next document numbers 1, tax rates 0), ZRPASSWD.DAT with every
// password empty, a short starter list of departments and of manufacturers, the empty
// record files and text lists the stores open, Quorlix.ini with
// its "Quorlix Defaults" section, System.ini (tag version 1, postcard labels), the two databases (Quorlix.mdb and the scheduler's
// XVSched.mdb) and Version.ini naming this program's version. Refuses a
// folder that already holds ZRSYSTEM.DAT; never replaces a file. False with `error` set
// when it refuses or fails.
bool CreateDataDir(const std::string& dir, std::string& error);

// The system record a new data directory starts with.
SysRecord DefaultSysRec();

} // namespace common
