// Filter criteria of any text: refused with ADO's error, never a crash or a hang.
#include "platform/data/Recordset.h"

#include "platform/basic/Errors.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

data::Recordset& Table() {
    static data::Recordset rs = [] {
        data::Recordset r;
        r.AppendField("Customer", data::FieldType::Text, 32);
        r.AppendField("WO", data::FieldType::Text, 6);
        r.AppendField("Miles", data::FieldType::Integer);
        r.AppendField("Due", data::FieldType::Date);
        r.AppendField("Paid", data::FieldType::Boolean);
        r.Open();
        for (int i = 0; i < 4; ++i) {
            r.AddNew();
            r["Customer"] = "SMITH " + std::to_string(i);
            r["WO"] = std::to_string(100 + i);
            r["Miles"] = i * 300;
            r["Paid"] = i % 2 == 0;
            r.Update();
        }
        return r;
    }();
    return rs;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string criteria(reinterpret_cast<const char*>(data), size);
    data::Recordset& rs = Table();
    try {
        rs.SetFilter(criteria);
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        }
    } catch (const basic::RuntimeError&) {
        // A refused criterion is an answer: the fuzzer looks for crashes, not refusals.
    }
    try {
        rs.SetFilter("");
        rs.Find(criteria);
    } catch (const basic::RuntimeError&) {
        // A refused criterion is an answer: the fuzzer looks for crashes, not refusals.
    }
    return 0;
}
