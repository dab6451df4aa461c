// common/MakeModelRec.h -- one record of the makes-and-models file ZRMAKMOD.DAT (29 bytes).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace common {

inline constexpr size_t MakeModelRecSize = 29;
inline constexpr size_t MakeModelNameWidth = 21;

// A make: Name set, Link1 = -1, Link2 = offset of its newest model (-1: none).
// A model: Link1 = offset of a record before it in the chain, Link2 = next model (-1 ends).
// A freed record: empty Name, both links -1.
struct MakeModelRec {
    std::string Name; // NUL-filled on disk, trimmed here
    int32_t Link1 = -1;
    int32_t Link2 = -1;
};

// How the name field is filled after the name: NULs (the main program), or one NUL and then
// blanks (the tools' recreation of the file). A name of 21 characters has neither.
enum class MakeModelNameFill { Nuls, NulThenBlanks };

MakeModelRec DecodeMakeModelRec(std::string_view bytes);
std::string EncodeMakeModelRec(const MakeModelRec& rec, MakeModelNameFill fill = MakeModelNameFill::Nuls);

} // namespace common
