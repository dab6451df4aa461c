// stores/FollowUps.cpp -- the follow-up look-up of the labor dialog.
#include "stores/FollowUps.h"

#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "platform/basic/Bytes.h"
#include "platform/basic/Errors.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"

namespace FollowUps {

FollowupLookup FindFollowup(const FollowupKey& key) {
    const std::string path = common::DataDir + FollowUpFileName;
    int fp = -1;
    for (;;) {
        if (!files::FileExists(path)) return FollowupLookup::NotFound;
        try {
            files::Open(path, files::Mode::Binary, files::Access::Read, files::Lock::ReadWrite, fp);
            break;
        } catch (const basic::RuntimeError& e) {
            if (e.Number() == basic::ErrFileNotFound) return FollowupLookup::NotFound;
            if (ui::MsgBox("Follow-up file locked by another user.\r\rClick Retry to try again, or Cancel to exit.",
                           ui::vbRetryCancel + ui::vbExclamation, "FindFollowup(ZRFOLLOW.DAT)") != ui::vbRetry)
                return FollowupLookup::Unavailable;
        }
    }
    FollowupLookup result = FollowupLookup::NotFound;
    try {
        const int64_t count = files::LOF(fp) / static_cast<int64_t>(FollowUpRecLen);
        std::string rec(FollowUpRecLen, '\0');
        for (int64_t i = 0; i < count; ++i) {
            if (!files::GetAt(fp, i * static_cast<int64_t>(FollowUpRecLen), rec)) break;
            if (basic::GetU8(rec, 0) == 0) continue;
            if (basic::GetI32(rec, 1) == key.CustomerNumber && basic::GetI32(rec, 43) == key.WorkorderNumber &&
                basic::GetI32(rec, 47) == key.DateDueBack && basic::GetI32(rec, 51) == key.MileageDueBack &&
                basic::GetText(rec, 5, 21) == key.VIN && basic::GetText(rec, 26, 11) == key.Lic) {
                result = FollowupLookup::Found;
                break;
            }
        }
    } catch (const basic::RuntimeError&) {
        result = FollowupLookup::Unavailable;
    }
    common::CloseFile(fp);
    return result;
}

} // namespace FollowUps
