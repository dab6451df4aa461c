// bench/PlainRead.h -- the anchor of the file-reading benchmarks: a file read record by
// record with pread, as fast as this machine reads it without any decoding.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

inline int64_t PlainRead(const std::filesystem::path& path, size_t recordLength) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::string rec(recordLength, '\0');
    int64_t sum = 0;
    for (off_t offset = 0; pread(fd, rec.data(), recordLength, offset) == static_cast<ssize_t>(recordLength);
         offset += static_cast<off_t>(recordLength))
        sum += static_cast<unsigned char>(rec[0]);
    close(fd);
    return sum;
}
