// Work-order and purchase-order file text of any bytes: read without a crash or a hang.
#include "stores/PoFile.h"
#include "stores/PurchaseOrders.h"
#include "stores/WoFile.h"
#include "stores/WorkFileText.h"
#include "stores/WorkOrders.h"

#include "platform/basic/Errors.h"
#include "platform/ui/Headless.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ui::HeadlessBackend ui;   // a message the readers show ends that input's reading
    const std::string text(reinterpret_cast<const char*>(data), size);
    WorkFileText::WorkFileDamage(text, std::string_view("\r\n\0", 3), {"[Workorder]", "[Totals]"});
    try {
        WorkOrders::ClearWo();
        WorkOrders::WoTextReader in{std::string_view(text)};
        std::string line;
        if (!in.AtEnd()) line = in.ReadLine();
        while (!in.AtEnd()) {
            WorkOrders::LoadWoSection(in, line);
            if (!in.AtEnd()) line = in.ReadLine();
        }
        WorkOrders::BuildWoText();
    } catch (const std::exception&) {
        // A refused work file is an answer: the fuzzer looks for crashes, not refusals.
    }
    try {
        PurchaseOrders::ClearPo();
        WorkOrders::WoTextReader in{std::string_view(text)};
        PurchaseOrders::PoLines lines(in, false);
        std::string line;
        if (!lines.AtEnd()) {
            line = lines.ReadLine();
            PurchaseOrders::ReadPoSections(lines, line);
        }
        PurchaseOrders::BuildPoText();
    } catch (const std::exception&) {
        // A refused work file is an answer: the fuzzer looks for crashes, not refusals.
    }
    return 0;
}
