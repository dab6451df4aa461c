/*
 * Holds the sixteen-byte operations to their promises in two steps: the plain form is checked
 * against values worked out by hand, then the SSE2 form is compared with the plain one over random
 * and edge-case bytes. Everything turns all results of one form into a string, so a single
 * comparison covers every operation. The remaining tests check that loads and stores stay within
 * their end, and that ZeroBytes agrees with its byte-at-a-time twin.
 */
#include "platform/basic/ByteMasks.h"

#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using basic::Bytes16Plain;

// What a form of Bytes16 gives for the bytes at `p`, every operation of it, as text to
// compare.
template <class B>
std::string Everything(const char* p, const char* end, char c, size_t n) {
    const B v = B::Load(p, end), fill = B::Fill(c), first = B::FirstOnes(n);
    std::string out;
    // Each result is recorded as its raw bytes and through Bits, Low and High, so a fault in any
    // of these readers shows even when the bytes agree.
    const auto put = [&out](const B& x) {
        char b[16];
        x.Store(b, b + sizeof b);
        out.append(b, sizeof b);
        out += std::to_string(x.Bits()) + '/' + std::to_string(x.Low()) + '/' + std::to_string(x.High()) + ';';
    };
    put(v);
    put(v.Same(fill));
    put(v & first);
    put(v | fill);
    put(v.Capitals());
    // A value is the same as itself in every byte, so this result must be all 0xFF whatever the
    // left side gives; it also runs the operations on each other's results.
    put((v & first).Same(fill) | v.Same(B::Load(p, end)));
    return out;
}

TEST(ByteMasks, ThePlainFormDoesWhatItSays) {
    // The length is given because the text holds a NUL, where a plain literal would stop.
    const std::string text("abz{`AZ-\x80\xff\0 pq-\x7f", 16);
    const Bytes16Plain v = Bytes16Plain::Load(text.data(), text.data() + 16);
    // The dashes stand at bytes 7 and 14, and bit k answers for byte k.
    EXPECT_EQ(v.Same(Bytes16Plain::Fill('-')).Bits(), (1u << 7) | (1u << 14));
    EXPECT_EQ(v.Same(Bytes16Plain::Fill('\0')).Bits(), 1u << 10);
    EXPECT_EQ(v.Bits(), (1u << 8) | (1u << 9));   // the bytes over 127
    char caps[16];
    v.Capitals().Store(caps, caps + 16);
    EXPECT_EQ(std::string(caps, 16), std::string("ABZ{`AZ-\x80\xff\0 PQ-\x7f", 16));
    // Keeps 'a', 'b' and 'z' (0x61, 0x62, 0x7A) and zeroes the rest; the first byte is the lowest
    // of the word.
    EXPECT_EQ((v & Bytes16Plain::FirstOnes(3)).Low(), 0x7A6261u);
    EXPECT_EQ(v.Low() & 0xFF, static_cast<uint64_t>('a'));
    EXPECT_EQ(v.High() >> 56, 0x7Fu);
    EXPECT_EQ(Bytes16Plain::FirstOnes(0).Bits(), 0u);
    EXPECT_EQ(Bytes16Plain::FirstOnes(16).Bits(), 0xFFFFu);
}

#if defined(__SSE2__)
TEST(ByteMasks, TheSse2FormGivesWhatThePlainFormGives) {
    // A fixed seed, so a failure comes back at the same place on the next run.
    std::mt19937 rng(7);
    // Random bytes, and bytes drawn from the values where the forms could part: the letters'
    // edges, the sign bit, NUL, blank and dash.
    const unsigned char edges[] = {0, ' ', '-', '@', 'A', 'Z', '[', '`', 'a', 'z', '{', 0x7F, 0x80, 0x9A, 0xE0, 0xFF};
    std::string text(4096, '\0');
    for (int round = 0; round < 2; ++round) {
        for (char& ch : text)
            ch = static_cast<char>(round == 0 ? rng() : edges[rng() % sizeof edges]);
        // Uneven steps of 1 to 7 bring the loads to places of every alignment, and the last one
        // still has sixteen bytes before the end.
        for (size_t p = 0; p + 16 <= text.size(); p += 1 + rng() % 7) {
            // In the first round the byte is taken from the sixteen being loaded, so Same has at
            // least one match to find; a random byte would mostly match nothing.
            const char c = round == 0 ? text[p + rng() % 16] : static_cast<char>(edges[rng() % sizeof edges]);
            // 0 to 16 inclusive, so both the empty and the full mask come up.
            const size_t n = rng() % 17;
            const char* const at = text.data() + p;
            ASSERT_EQ(Everything<basic::Bytes16Sse2>(at, text.data() + text.size(), c, n),
                      Everything<Bytes16Plain>(at, text.data() + text.size(), c, n))
                << "at " << p << ", byte " << static_cast<int>(c) << ", first " << n;
        }
    }
    // Every byte value raised alike.
    for (int b = 0; b < 256; ++b) {
        const std::string same(16, static_cast<char>(b));
        ASSERT_EQ(Everything<basic::Bytes16Sse2>(same.data(), same.data() + 16, 'a', 16),
                  Everything<Bytes16Plain>(same.data(), same.data() + 16, 'a', 16))
            << b;
    }
}
#endif

// The last sixteen bytes before a page that may not be read: a load reads no further.
TEST(ByteMasks, ALoadAtAPagesEndReadsNoFurther) {
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    void* const map = ::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(map, MAP_FAILED);
    char* const base = static_cast<char*>(map);
    // The second page is closed to reading and writing, so touching even one byte beyond end stops
    // the test with a fault.
    ASSERT_EQ(::mprotect(base + page, page, PROT_NONE), 0);
    char* const end = base + page;
    std::memcpy(end - 16, "0123456789abcdef", 16);
    // The 'f' is the last readable byte, so finding it at bit 15 shows that the load reached right
    // up to the end.
    EXPECT_EQ(basic::Bytes16::Load(end - 16, end).Same(basic::Bytes16::Fill('f')).Bits(), 1u << 15);
    EXPECT_EQ(Bytes16Plain::Load(end - 16, end).Capitals().High() >> 56, static_cast<uint64_t>('F'));
    basic::Bytes16::Fill('x').Store(end - 16, end);
    EXPECT_EQ(end[-1], 'x');
    ::munmap(map, 2 * page);
}

#if !defined(NDEBUG)
// The refusals are asserts, which exist only when NDEBUG is not defined. From b + 1 just fifteen
// bytes are left, one too few.
TEST(ByteMasksDeathTest, ALoadOrStorePastItsEndIsRefused) {
    // This style runs the test program afresh for each death check instead of carrying on in a
    // forked copy.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    char b[16] = {};
    EXPECT_DEATH(basic::Bytes16::Load(b + 1, b + 16), "");
    EXPECT_DEATH(Bytes16Plain::Load(b + 1, b + 16), "");
    EXPECT_DEATH(basic::Bytes16::Fill('x').Store(b + 1, b + 16), "");
    EXPECT_DEATH(Bytes16Plain::FirstOnes(17), "");
}
#endif

TEST(ByteMasks, ZeroBytesMarksTheZerosAndNothingElse) {
    std::mt19937_64 rng(11);
    // Bytes of 0, 1 and 0x80 side by side are where a cheaper test marks a byte too many.
    const uint64_t hard[] = {0, 1, 0x80, 0x0100, 0x8000, 0x0180, 0x01000100, 0xFF00FF00FF00FF00ULL, 0x0101010101010101ULL,
                             0x8080808080808080ULL, 0x7F7F7F7F7F7F7F7FULL, ~uint64_t{0}};
    // For 0x0100, byte 0 gives 0 + 0x7F, whose high bit stays clear, and is marked; byte 1 gives 1
    // + 0x7F = 0x80 and is not. The largest sum, 0x7F + 0x7F = 0xFE, never carries into the next
    // byte.
    for (uint64_t w : hard) EXPECT_EQ(basic::ZeroBytes(w), basic::ZeroBytesPlain(w)) << std::hex << w;
    for (int i = 0; i < 20000; ++i) {
        uint64_t w = rng();
        for (int k = 0; k < 8; ++k)   // about half the bytes made 0, 1 or 0x80
            if (rng() % 2) w = (w & ~(uint64_t{0xFF} << (8 * k))) | (uint64_t{hard[rng() % 3]} << (8 * k));
        ASSERT_EQ(basic::ZeroBytes(w), basic::ZeroBytesPlain(w)) << std::hex << w;
    }
    EXPECT_EQ(basic::Load64("\x01\x02\x03\x04\x05\x06\x07\x08"), 0x0807060504030201ULL);
}

} // namespace
