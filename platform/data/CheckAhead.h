// platform/data/CheckAhead.h -- the check of a database started ahead of its opening
// (CheckAhead, JetConversion.h), as the opening and the Jet conversion of this layer take it.
#pragma once

#include <future>
#include <string>

namespace data {

class Connection;

namespace detail {

inline std::string FileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What SQLite's own check of the open database finds, in the words of a damaged file's
// description; "" when it finds nothing.
std::string CheckFinds(Connection& conn);

// The same check on a connection of its own, run beside the caller's: why the file is
// refused, "" when it is not.
std::string RefusalOfOwnCheck(const std::string& path);

// The answer of the check started ahead of `path`, for the opening that takes it over; none
// (not valid) when no check of that file runs ahead. No check is kept for an opening after.
std::future<std::string> TakeCheckAhead(const std::string& path);

// Waits until a check started ahead has its answer, when one runs.
void AwaitCheckAhead();

} // namespace detail
} // namespace data
