// Jet files of any bytes through the conversion as the program runs it, its reading in a
// limited child: the conversion ends or fails with its own error, never a crash or a hang
// of the caller.
#include "platform/data/JetConversion.h"

#include "platform/basic/Errors.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

struct Scratch {
    std::string dir;
    Scratch() {
        char name[] = "/tmp/quorlix_jet_fuzz.XXXXXX";
        if (!::mkdtemp(name)) std::abort();
        dir = name;
        data::SetJetConversionLimits({256 << 20, 3});
    }
    ~Scratch() {
        Clear();
        ::unlink(In().c_str());
        ::rmdir(dir.c_str());
    }
    std::string In() const { return dir + "/in.mdb"; }
    std::string Out() const { return dir + "/out.db"; }
    void Clear() const {
        ::unlink(Out().c_str());
        ::unlink((Out() + "-journal").c_str());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Scratch scratch;
    FILE* f = std::fopen(scratch.In().c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    scratch.Clear();
    try {
        data::ConvertJetDatabase(scratch.In(), scratch.Out());
    } catch (const basic::RuntimeError& e) {
        if (e.Number() != data::ErrJetConversion) std::abort();
        // A failed conversion leaves nothing behind.
        if (::access(scratch.Out().c_str(), F_OK) == 0) std::abort();
    }
    scratch.Clear();
    return 0;
}
