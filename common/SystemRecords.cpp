// common/SystemRecords.cpp -- GetSysRec, PutSysRec and their retry handler.
#include "common/SystemRecords.h"

#include <functional>
#include <string>

#include "platform/basic/Errors.h"
#include "platform/basic/UndoOnError.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "common/DataFiles.h"
#include "common/Fatal.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/RetryLocked.h"

namespace common {

SysRecord SysRec;
TaxRecord& TaxRec = SysRec.tax_record;
int TaxFileNum = -1;

namespace {

std::string SysPath() { return DataDir + "ZRSYSTEM.DAT"; }
std::string TaxPath() { return DataDir + "ZRSYSTAX.DAT"; }

// Runs `step` until it succeeds. Any failure is first tried again quietly (for about two
// seconds: another copy holds these files only for a read or a write), then the operator
// chooses Retry (another quiet round) or Cancel (the program ends). `cleanUp` releases what
// a failed attempt left open, so that the next one can succeed.
void RunWithRetry(const std::function<void()>& step, const std::function<void()>& cleanUp) {
    RetryQuietly(
        [&] {
            basic::UndoOnError undo(cleanUp);
            step();
        },
        [](const basic::RuntimeError& e) {
            if (ui::MsgBox("System file locked by another user.", ui::vbRetryCancel | ui::vbCritical,
                           e.what()) != ui::vbRetry)
                EndProgram();
            return true;
        });
}

void CloseTaxFile() {
    if (TaxFileNum != -1) CloseFile(TaxFileNum);
}

} // namespace

int GetSysRec(bool hold) {
    TaxFileNum = -1;
    int sysNum = -1;
    const files::Access access = hold ? files::Access::ReadWrite : files::Access::Read;

    auto releaseAll = [&] {
        CloseTaxFile();
        if (sysNum != -1) CloseFile(sysNum);
    };

    RunWithRetry(
        [&] {
            files::Open(SysPath(), files::Mode::Random, access, files::Lock::ReadWrite, sysNum,
                        static_cast<int>(SysRecSize));
            std::string rec(SysRecSize, '\0');
            files::Get(sysNum, 1, rec);
            SysRec = DecodeSysRec(rec);
        },
        releaseAll);
    if (!hold) CloseFile(sysNum);
    if (InScheduler) return hold ? sysNum : 0; // the scheduler has no tax record

    RunWithRetry(
        [&] {
            if (!DataFileExists("ZRSYSTAX.DAT")) PutSysTaxRec();
        },
        CloseTaxFile);

    RunWithRetry(
        [&] {
            files::Open(TaxPath(), files::Mode::Random, access, files::Lock::ReadWrite, TaxFileNum,
                        static_cast<int>(TaxRecSize));
            std::string rec(TaxRecSize, '\0');
            files::Get(TaxFileNum, 1, rec);
            TaxRec = DecodeTaxRec(rec);
            if (!hold) CloseFile(TaxFileNum);
        },
        CloseTaxFile);

    return hold ? sysNum : 0;
}

void PutSysTaxRec() {
    if (TaxFileNum == -1)
        files::Open(TaxPath(), files::Mode::Random, files::Access::Write, files::Lock::ReadWrite,
                    TaxFileNum, static_cast<int>(TaxRecSize));
    files::Put(TaxFileNum, 1, EncodeTaxRec(TaxRec));
    CloseFile(TaxFileNum);
}

void PutSysRec(int fileNumber) {
    int sysNum = fileNumber;

    // A failed write is tried again on the same open, so a held file is never let go
    // between the read and the write of a counter.
    RunWithRetry(
        [&] {
            if (sysNum == -1)
                files::Open(SysPath(), files::Mode::Random, files::Access::Write,
                            files::Lock::ReadWrite, sysNum, static_cast<int>(SysRecSize));
            files::Put(sysNum, 1, EncodeSysRec(SysRec));
            CloseFile(sysNum);
        },
        [] {});

    if (!InScheduler) RunWithRetry(PutSysTaxRec, [] {});

    FlushFile("ZRSYSTEM.DAT");
    if (InScheduler) return;
    FlushFile("ZRSYSTAX.DAT");
}

} // namespace common
