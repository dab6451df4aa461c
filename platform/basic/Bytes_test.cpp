/*
 * Checks the record helpers in both directions, from fixed bytes to values and back, and the error
 * raised when a field does not fit.
 */
#include "platform/basic/Bytes.h"

#include <gtest/gtest.h>

#include "platform/basic/Errors.h"

using namespace basic;

TEST(Bytes, IntegersAreLittleEndianAtTheirOffsets) {
    // The length is spelled out because the bytes end in a NUL; the ninth byte belongs to no
    // field.
    std::string rec("\x01\x02\xfe\xff\x78\x56\x34\x12\x00", 9);
    EXPECT_EQ(GetI16(rec, 0), 0x0201);
    EXPECT_EQ(GetI16(rec, 2), -2);
    EXPECT_EQ(GetI32(rec, 4), 0x12345678);
    std::string out(9, '\0');
    PutI16(out, 0, 0x0201);
    PutI16(out, 2, -2);
    PutI32(out, 4, 0x12345678);
    EXPECT_EQ(out, rec);
}

TEST(Bytes, TextReadsToFirstNulTrimmedAndWritesWithFill) {
    std::string rec = std::string("  AB C \0xyz", 11);
    EXPECT_EQ(GetText(rec, 0, 11), "AB C");
    std::string out(6, 'x');
    PutText(out, 1, 4, "ABCDEFG");
    // The x on either side shows that neither the cut nor the fill leaves the field.
    EXPECT_EQ(out, "xABCDx");
    PutText(out, 1, 4, "A", ' ');
    EXPECT_EQ(out, "xA   x");
    PutText(out, 1, 4, "A");
    EXPECT_EQ(out, std::string("xA\0\0\0x", 6));
}

TEST(Bytes, OutOfRangeRaisesSubscriptError) {
    std::string rec(4, '\0');
    // Four bytes from offset 1 need five, and the record has four.
    EXPECT_THROW(GetI32(rec, 1), RuntimeError);
    try {
        PutI16(rec, 3, 1);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 9);
        EXPECT_STREQ(e.what(), "Error 9: Subscript out of range");
    }
}
