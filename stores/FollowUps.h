// stores/FollowUps.h -- what the labor dialog asks of the follow-up file ZRFOLLOW.DAT (596-byte
// records from 1; flag byte 0 = free). The follow-up windows write the file.
#pragma once

#include <cstdint>
#include <string>

namespace FollowUps {

inline constexpr const char* FollowUpFileName = "ZRFOLLOW.DAT";
inline constexpr size_t FollowUpRecLen = 596;

// The keys a labor line's reminder is found by.
struct FollowupKey {
    int32_t CustomerNumber = 0;
    int32_t WorkorderNumber = 0;
    int32_t DateDueBack = 0;      // day number
    int32_t MileageDueBack = 0;
    std::string VIN;
    std::string Lic;
};

enum class FollowupLookup { Found, NotFound, Unavailable };

// Looks for an in-use reminder with these keys, the file held exclusively meanwhile. A
// missing file holds none. While another workstation holds the file the operator may retry
// ("Follow-up file locked by another user."); Cancel gives Unavailable.
FollowupLookup FindFollowup(const FollowupKey& key);

} // namespace FollowUps
