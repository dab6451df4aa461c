// testing/FileBytes.h -- whole files as bytes, for tests that compare what the stores wrote
// with hand-made records and golden files.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Hand-made record bytes: `s` laid over `b` at `off`.
inline void PutText(std::string& b, size_t off, const std::string& s) { b.replace(off, s.size(), s); }

} // namespace testsupport
