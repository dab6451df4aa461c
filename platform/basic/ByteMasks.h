// platform/basic/ByteMasks.h -- sixteen bytes looked at at once, for the searches and loads
// that read every byte of a shop's texts: in one SSE2 register where the processor has it,
// in plain bytes otherwise. Both forms are always compiled; Bytes16 names the one in use, and
// the tests hold the SSE2 form to the plain one. No other file uses SSE intrinsics.
//
// A load reads exactly the sixteen bytes from its place and is given where the readable bytes
// end: a caller that reads past a text's end (into the record's rest, or the room kept behind
// a text) says how far it may go, and a debug build checks it.
//
//     const Bytes16 first = Bytes16::Fill(needle[0]);
//     const uint32_t places = Bytes16::Load(text + p, end).Same(first).Bits();
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace basic {

// The plain form: sixteen bytes in an array, each looked at in turn.
class Bytes16Plain {
public:
    // The sixteen bytes from `p`, which lie before `end`.
    static Bytes16Plain Load(const char* p, const char* end) {
        assert(p != nullptr && end - p >= 16);
        (void)end;
        Bytes16Plain v;
        std::memcpy(v.b_, p, 16);
        return v;
    }
    static Bytes16Plain Fill(char c) {
        Bytes16Plain v;
        std::memset(v.b_, static_cast<unsigned char>(c), 16);
        return v;
    }
    // 0xFF in the first `n` bytes (at most 16), 0 in the others.
    static Bytes16Plain FirstOnes(size_t n) {
        assert(n <= 16);
        Bytes16Plain v;
        for (size_t k = 0; k < 16; ++k) v.b_[k] = k < n ? 0xFF : 0;
        return v;
    }
    // 0xFF in each byte that is the same in `o`, 0 in the others.
    Bytes16Plain Same(const Bytes16Plain& o) const {
        Bytes16Plain v;
        for (size_t k = 0; k < 16; ++k) v.b_[k] = b_[k] == o.b_[k] ? 0xFF : 0;
        return v;
    }
    Bytes16Plain operator&(const Bytes16Plain& o) const {
        Bytes16Plain v;
        for (size_t k = 0; k < 16; ++k) v.b_[k] = b_[k] & o.b_[k];
        return v;
    }
    Bytes16Plain operator|(const Bytes16Plain& o) const {
        Bytes16Plain v;
        for (size_t k = 0; k < 16; ++k) v.b_[k] = b_[k] | o.b_[k];
        return v;
    }
    // Small ASCII letters made capitals, every other byte as it is.
    Bytes16Plain Capitals() const {
        Bytes16Plain v;
        for (size_t k = 0; k < 16; ++k) v.b_[k] = b_[k] >= 'a' && b_[k] <= 'z' ? static_cast<unsigned char>(b_[k] - 0x20) : b_[k];
        return v;
    }
    // Bit k: the high bit of byte k.
    uint32_t Bits() const {
        uint32_t bits = 0;
        for (size_t k = 0; k < 16; ++k) bits |= static_cast<uint32_t>(b_[k] >> 7) << k;
        return bits;
    }
    // Bytes 0 to 7 and 8 to 15 as little-endian words.
    uint64_t Low() const { return Word(0); }
    uint64_t High() const { return Word(8); }
    // The sixteen bytes put at `p`, which lie before `end`.
    void Store(char* p, const char* end) const {
        assert(p != nullptr && end - p >= 16);
        (void)end;
        std::memcpy(p, b_, 16);
    }

private:
    uint64_t Word(size_t at) const {
        uint64_t w = 0;
        for (size_t k = 8; k-- > 0;) w = w << 8 | b_[at + k];
        return w;
    }
    unsigned char b_[16];
};

#if defined(__SSE2__)
// The same in one SSE2 register.
class Bytes16Sse2 {
public:
    static Bytes16Sse2 Load(const char* p, const char* end) {
        assert(p != nullptr && end - p >= 16);
        (void)end;
        return Bytes16Sse2(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    }
    static Bytes16Sse2 Fill(char c) { return Bytes16Sse2(_mm_set1_epi8(c)); }
    static Bytes16Sse2 FirstOnes(size_t n) {
        assert(n <= 16);
        alignas(16) static constexpr unsigned char ones[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                               0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        return Bytes16Sse2(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ones + 16 - n)));
    }
    Bytes16Sse2 Same(const Bytes16Sse2& o) const { return Bytes16Sse2(_mm_cmpeq_epi8(v_, o.v_)); }
    Bytes16Sse2 operator&(const Bytes16Sse2& o) const { return Bytes16Sse2(_mm_and_si128(v_, o.v_)); }
    Bytes16Sse2 operator|(const Bytes16Sse2& o) const { return Bytes16Sse2(_mm_or_si128(v_, o.v_)); }
    Bytes16Sse2 Capitals() const {
        // A small letter moved to the bottom of the signed bytes, the only one of the 26 there;
        // a byte over 127 or beside the small letters stays as it is.
        const __m128i shift = _mm_set1_epi8(static_cast<char>(0x80 - 'a'));
        const __m128i last = _mm_set1_epi8(static_cast<char>(0x80 + 26));
        const __m128i small = _mm_cmplt_epi8(_mm_add_epi8(v_, shift), last);
        return Bytes16Sse2(_mm_sub_epi8(v_, _mm_and_si128(small, _mm_set1_epi8(0x20))));
    }
    uint32_t Bits() const { return static_cast<uint32_t>(_mm_movemask_epi8(v_)); }
    uint64_t Low() const { return static_cast<uint64_t>(_mm_cvtsi128_si64(v_)); }
    uint64_t High() const { return static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(v_, v_))); }
    void Store(char* p, const char* end) const {
        assert(p != nullptr && end - p >= 16);
        (void)end;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v_);
    }

private:
    explicit Bytes16Sse2(__m128i v) : v_(v) {}
    __m128i v_;
};

using Bytes16 = Bytes16Sse2;
#else
using Bytes16 = Bytes16Plain;
#endif

// Eight bytes from `p` as a little-endian word.
inline uint64_t Load64(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// 0x80 in each byte of `w` that is zero, and nowhere else.
inline uint64_t ZeroBytes(uint64_t w) {
    const uint64_t t = (w & 0x7F7F7F7F7F7F7F7FULL) + 0x7F7F7F7F7F7F7F7FULL;
    return ~(t | w | 0x7F7F7F7F7F7F7F7FULL);
}
// The same a byte at a time.
inline uint64_t ZeroBytesPlain(uint64_t w) {
    uint64_t out = 0;
    for (int k = 0; k < 8; ++k)
        if (((w >> (8 * k)) & 0xFF) == 0) out |= uint64_t{0x80} << (8 * k);
    return out;
}

} // namespace basic
