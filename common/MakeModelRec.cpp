// common/MakeModelRec.cpp -- codec of a makes-and-models record.
#include "common/MakeModelRec.h"

#include "platform/basic/Bytes.h"
#include "platform/basic/Errors.h"

namespace common {

MakeModelRec DecodeMakeModelRec(std::string_view bytes) {
    // Only too few bytes are refused; anything after the first 29 is ignored.
    if (bytes.size() < MakeModelRecSize) basic::Raise(basic::ErrBadRecordLength);
    MakeModelRec r;
    r.Name = basic::GetText(bytes, 0, MakeModelNameWidth);
    r.Link1 = basic::GetI32(bytes, 21);
    r.Link2 = basic::GetI32(bytes, 25);
    return r;
}

std::string EncodeMakeModelRec(const MakeModelRec& r, MakeModelNameFill fill) {
    std::string bytes(MakeModelRecSize, '\0');
    if (fill == MakeModelNameFill::NulThenBlanks) {
        basic::PutText(bytes, 0, MakeModelNameWidth, r.Name, ' ');
        // For "FORD" byte 4 becomes NUL and bytes 5 to 20 stay blank. A name filling all 21 bytes
        // has no room for a terminator: index 21 already belongs to Link1.
        if (r.Name.size() < MakeModelNameWidth) bytes[r.Name.size()] = '\0';
    } else {
        basic::PutText(bytes, 0, MakeModelNameWidth, r.Name);
    }
    basic::PutI32(bytes, 21, r.Link1);
    basic::PutI32(bytes, 25, r.Link2);
    return bytes;
}

} // namespace common
