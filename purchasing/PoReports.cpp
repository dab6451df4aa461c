// purchasing/PoReports.cpp -- the purchasing reports' shared parts.
#include "purchasing/PoReports.h"

#include <cctype>
#include <cmath>

#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "common/Globals.h"
#include "common/PrintUtil.h"
#include "common/ProcessLog.h"
#include "common/Utilities.h"
#include "common/WindowUtilities.h"
#include "stores/PoArchive.h"
#include "stores/PoFile.h"
#include "stores/PurchaseOrders.h"
#include "purchasing/frmPOEdit.h"
#include "workorders/printing/WoPrintFrame.h"

namespace purchasing {

bool CheckReportDate(ui::TextBox& box) {
    const std::string text = basic::Trim(box.Text());
    if (text.empty()) return true;
    if (!basic::IsDate(text)) return false;
    const double serial = std::floor(basic::CDate(text));
    // Beyond this the stored day number would silently become today's.
    if (serial > 100000 || serial < -693973) return false;
    const std::string rewritten = basic::Format(serial, "mm/dd/yyyy");
    if (rewritten != box.Text()) box.SetText(rewritten);
    return true;
}

int32_t ReportDay(const ui::TextBox& box) {
    int32_t serial = static_cast<int32_t>(std::floor(basic::CDate(basic::Trim(box.Text()))));
    return common::DateToFile(serial);
}

void WireReportDateBox(ui::TextBox& box) {
    ui::TextBox* b = &box;
    box.GotFocus = [b] { common::SelectAllText(*b); };
    box.KeyDown = [b](int& KeyCode, int) {
        if (KeyCode != ui::vbKeyF1) return;
        KeyCode = 0;
        b->SetText("");
    };
}

namespace {

void MakeStarToday(ui::TextBox& box) {
    if (basic::Trim(box.Text()) == "*") box.SetText(common::TodayText());
}

} // namespace

bool ValidateStartDate(ui::TextBox& box, const std::string& title) {
    if (CheckReportDate(box)) return true;
    ui::MsgBox("Start date is not valid!", ui::vbExclamation | ui::vbOKOnly, title);
    return false;
}

bool ValidateStopDate(ui::TextBox& box, const std::string& title) {
    if (basic::Trim(box.Text()).empty()) {
        box.SetText(common::TodayText());
        return true;
    }
    if (CheckReportDate(box)) return true;
    ui::MsgBox("Stop date is not valid!", ui::vbExclamation | ui::vbOKOnly, title);
    return false;
}

void WireRangeDates(ui::TextBox& start, ui::TextBox& stop, ui::Control& afterStop, const std::string& title,
                    std::function<void()> onChange) {
    for (ui::TextBox* b : {&start, &stop}) {
        WireReportDateBox(*b);
        b->Change = [b, onChange] {
            MakeStarToday(*b);
            if (onChange) onChange();
        };
    }
    start.KeyPress = [&start, &stop, title](int& KeyAscii) {
        if (KeyAscii != ui::vbKeyReturn) return;
        KeyAscii = 0;
        if (ValidateStartDate(start, title)) stop.SetFocus();
    };
    stop.KeyPress = [&stop, &afterStop, title](int& KeyAscii) {
        if (KeyAscii != ui::vbKeyReturn) return;
        KeyAscii = 0;
        if (ValidateStopDate(stop, title)) afterStop.SetFocus();
    };
    start.Validate = [&start, title](bool& Cancel) {
        if (!ValidateStartDate(start, title)) Cancel = true;
    };
    stop.Validate = [&stop, title](bool& Cancel) {
        if (!ValidateStopDate(stop, title)) Cancel = true;
    };
}

bool ReadDataFileSnapshot(const std::string& name, std::string& bytes, const std::string& title) {
    bytes.clear();
    const std::string path = common::DataDir + name;
    if (!files::FileExists(path)) return true;
    for (int attempt = 0;; ++attempt) {
        int fn = files::NoFile;
        try {
            files::Open(path, files::Mode::Binary, files::Access::Read, files::Lock::Shared, fn);
            bytes.assign(static_cast<size_t>(files::LOF(fn)), '\0');
            if (!bytes.empty()) files::GetAt(fn, 0, bytes);
            common::CloseFile(fn);
            return true;
        } catch (const basic::RuntimeError& e) {
            common::CloseFile(fn);
            if (e.Number() == basic::ErrPermissionDenied && attempt < 20) {
                os::Sleep(100);
                continue;
            }
            ui::MsgBox(name + " could not be read, so the report is empty.\r\r" + e.what(),
                       ui::vbExclamation | ui::vbOKOnly, title);
            bytes.clear();
            return false;
        }
    }
}

std::string LSet(std::string_view text, size_t width) { return workorders::LeftField(text, width); }
std::string RSet(std::string_view text, size_t width) { return workorders::RightField(text, width); }
std::string Cents(int64_t cents) { return workorders::CentsText(cents); }
std::string DayDate(int32_t dayNumber) { return workorders::DayNumberText(dayNumber, "mm/dd/yyyy"); }

void PrintReportList(const ui::ListBox& list, const std::function<bool(const std::string&)>& isPageMarker,
                     const std::function<void(const std::string&)>& afterLine, const std::string& title) {
    common::SelectReportPrinter();
    try {
        common::SetPrintFont();
        print::Printer& p = print::CurrentPrinter();
        p.JobTitle = title;
        for (int i = 0; i < list.ListCount(); ++i) {
            const std::string line = list.List(i);
            if (isPageMarker(line)) {
                p.NewPage();
                p.FontSize = 10;
                continue;
            }
            common::PrintText(line, false);
            if (afterLine) afterLine(line);
        }
        p.EndDoc();
    } catch (const basic::RuntimeError& e) {
        print::CurrentPrinter().KillDoc();
        common::ResetReportPrinter();
        ui::MsgBox(std::string("The report could not be printed.\r\r") + e.what(), ui::vbExclamation | ui::vbOKOnly,
                   title);
        return;
    }
    common::ResetReportPrinter();
}

bool LinePoNumber(const std::string& line, size_t at, int32_t& number) {
    if (line.size() < at + 5) return false;
    const std::string digits = line.substr(at - 1, 6);
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    number = std::stoi(digits);
    return true;
}

void ViewPoReadOnly(int32_t number, bool openFirst) {
    using namespace PurchaseOrders;
    const PurchaseOrderRec savedPo = CurrPo;
    const PoTagRec savedTag = CurrPoTag;
    const int32_t savedRecNo = CurrPoTagRecNo;
    bool found = false;
    try {
        if (openFirst) {
            CurrPoTag.FileName = PoFileName(number);
            if (files::FileExists(common::DataDir + CurrPoTag.FileName)) {
                int unused = files::NoFile;
                found = ReadPOFile(false, unused);
            }
        }
        if (!found) found = GetOldPoRec(std::to_string(number), true, "GetOldPoRec()", true);
        if (found) {
            frmPOEdit view;
            view.ViewOnly = true;
            view.Show(ui::vbModal);
            view.Unload();
        }
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("Purchase order #" + std::to_string(number) + " could not be read.\r\r" + e.what(),
                   ui::vbExclamation | ui::vbOKOnly, "GetOldPoRec()");
    }
    CurrPo = savedPo;
    CurrPoTag = savedTag;
    CurrPoTagRecNo = savedRecNo;
}

} // namespace purchasing
