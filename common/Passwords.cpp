// common/Passwords.cpp -- LoadPasswords, SavePasswords, CheckGroupPassword.
#include "common/Passwords.h"

#include <algorithm>

#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/frmEnterPwd.h"

namespace common {

PasswordRecord PasswordRec;

void LoadPasswords() {
    // A data directory without the file has no passwords: every area is open.
    if (!files::FileExists(DataDir + "ZRPASSWD.DAT")) return;
    // A save cut off by a crash left the old record in a side copy: that one counts.
    try {
        files::RestoreSideCopy(DataDir + "ZRPASSWD.DAT");
    } catch (const basic::RuntimeError&) {
        // Its writer still holds the file; the open below waits for it.
    }
    int fp = -1;
    OpenDataFileRetrying("ZRPASSWD.DAT", files::Mode::Random, files::Access::Read,
                         files::Lock::ReadWrite, fp, static_cast<int>(PasswordRecSize),
                         "LoadPasswords");
    FileCloser closePasswords(fp);
    if (files::LOF(fp) > 0) {
        std::string rec(PasswordRecSize, '\0');
        files::Get(fp, 1, rec);
        PasswordRec = DecodePasswordRec(rec);
    }
}

void SavePasswords(const PasswordRecord& rec) {
    const std::string bytes = EncodePasswordRec(rec);
    files::UpdateWhole(DataDir + "ZRPASSWD.DAT", [&](std::string& text) {
        text.replace(0, std::min(text.size(), bytes.size()), bytes);
    });
    PasswordRec = rec;
}

void SavePasswords() { SavePasswords(PasswordRecord(PasswordRec)); }

int16_t CheckGroupPassword(const std::string& password, const std::string& area) {
    const std::string stored = TrimNull(password);
    if (stored.empty()) return PwdNone;
    frmEnterPwd prompt;
    prompt.Caption = "Enter " + area + " Password";
    prompt.Show(ui::vbModal);
    int16_t result = PwdCancelled;
    if (prompt.OkPressed) result = basic::Trim(prompt.Pwd.Text()) == stored ? PwdRight : PwdWrong;
    prompt.Unload();
    return result;
}

} // namespace common
