// stores/KeepCurrentWo.h -- keeps the caller's current work order while another order is
// loaded to be viewed read-only, and puts it back exactly on every way out.
//
//     {
//         WorkOrders::KeepCurrentWo keep;
//         GetOldWoRec(...);  // overwrites CurrWo, CurrWoTag, the checklist, the choices
//         ...                // show it
//     }                      // the caller's order is back
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/LookupLists.h"
#include "stores/WorkOrders.h"

namespace WorkOrders {

class KeepCurrentWo {
public:
    KeepCurrentWo()
        : wo_(CurrWo), tag_(CurrWoTag), recNo_(CurrWoTagRecNo), archOffset_(CurrWoArchOffset),
          archTagPos_(CurrWoArchTagPos), checkListSet_(WoCheckListSet), checkList_(common::CheckListTable),
          typeChoice_(WoTypeChoice), pricingChoice_(PricingChoice) {}
    ~KeepCurrentWo() {
        CurrWo = std::move(wo_);
        CurrWoTag = std::move(tag_);
        CurrWoTagRecNo = recNo_;
        CurrWoArchOffset = archOffset_;
        CurrWoArchTagPos = archTagPos_;
        WoCheckListSet = checkListSet_;
        common::CheckListTable = std::move(checkList_);
        WoTypeChoice = std::move(typeChoice_);
        PricingChoice = std::move(pricingChoice_);
    }
    KeepCurrentWo(const KeepCurrentWo&) = delete;
    KeepCurrentWo& operator=(const KeepCurrentWo&) = delete;

private:
    WorkorderRec wo_;
    WoTagRec tag_;
    int32_t recNo_;
    int32_t archOffset_;
    int32_t archTagPos_;
    bool checkListSet_;
    std::vector<common::CheckListEntry> checkList_;
    std::string typeChoice_;
    std::string pricingChoice_;
};

} // namespace WorkOrders
