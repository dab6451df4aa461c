// customers/followups/frmFollowupPostcards.cpp -- the follow-up postcards.
#include "customers/followups/frmFollowupPostcards.h"

#include <algorithm>

#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/MainWindowLink.h"
#include "common/PrintUtil.h"
#include "common/QuorlixIni.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "customers/frmCustSearch.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/os/Clock.h"
#include "platform/print/Printer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "stores/Customers.h"
#include "stores/Vehicles.h"
#include "common/ProgramSettings.h"

namespace customers {

using namespace Customers; // the customer store

namespace {

constexpr size_t BlockWidth = 68;
constexpr int BlockLines = 16;

std::string Field(std::string s, size_t width) {
    s.resize(width, ' ');
    return s;
}

std::string Blanks(size_t n) { return std::string(n, ' '); }

print::Printer& P() { return print::CurrentPrinter(); }
void Line(const std::string& text) { P().Print(text); }
void EmptyLines(int n) {
    for (int i = 0; i < n; ++i) P().Print("");
}

int32_t TodayDay() {
    int32_t serial = static_cast<int32_t>(os::Today());
    return common::DateToFile(serial);
}

} // namespace

std::vector<std::string> PostcardDescrLines(const std::string& descr) {
    const std::string text = common::TrimNull(descr);
    std::vector<std::string> parts;
    size_t start = 0;
    while (parts.size() < 8) {
        const size_t tab = text.find('\t', start);
        parts.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    std::vector<std::string> lines;
    for (const std::string& part : parts) {
        const std::string line = basic::Trim(part);
        if (line.empty()) break;
        lines.push_back(line);
    }
    return lines;
}

frmFollowupPostcards::frmFollowupPostcards() : ui::Form("frmFollowupPostcards") {
    Caption = "Print Followup Postcards";
    UseMinimumSize(7110, 3765);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    BorderStyle = 2;
    fraSide.Caption = "Side to Print?";
    optSideA.Caption = "Side A: Addresses";
    optSideB.Caption = "Side B: Followup Detail";
    optSideA.Width = optSideB.Width = 2500;
    fraMessage.Caption = "Side B Message(s)";
    lblLine1.Caption = "Line 1";
    lblLine2.Caption = "Line 2";
    for (ui::TextBox* b : {&SideBMsg1, &SideBMsg2}) {
        b->MaxLength = 50;
        b->Font.Name = "Courier New";
        b->Font.Size = 9;
    }
    UseF1Empties({&SideBMsg1, &SideBMsg2});
    UseEnterMovesOn({&optSideA, &optSideB, &SideBMsg1, &SideBMsg2, &optSideA});
    // F10 and Esc are the window's own keys (Form_KeyDown).
    cmdPrint.UseRole(common::PrintRole.WithTip("Print <F10>"), [this] { cmdPrint_Click(); });
    cmdCancel.UseRole(common::CloseRole.WithTip("Close/Cancel <Esc>"), [this] { cmdCancel_Click(); });
    lblNotice.Caption = "Right click on Print button to change type.";

    ui::Layout message(fraMessage);
    message.CaptionWidth = 600;
    message.Row(lblLine1, SideBMsg1, 5850, 300).Row(lblLine2, SideBMsg2, 5850, 300);
    message.Fit();
    fraSide.Width = fraMessage.Width;
    ui::Layout lay(*this);
    lay.Options(fraSide, {&optSideA, &optSideB}, true);
    lay.Wide(fraMessage);
    lay.Wide(lblPostcardsType, fraMessage.Width).Wide(lblNotice, fraMessage.Width);
    lay.Buttons({&cmdPrint, &cmdCancel});
    lay.Fit();

    cmdPrint.MouseUp = [this](int Button, int, float, float) {
        if (Button != ui::vbRightButton) return;
        common::PopupMainMenu(*this);
        ShowPostcardsType();
    };
}

void frmFollowupPostcards::Form_Load() {
    Message1 = common::GetProgramSetting("FollowupMessage1", "");
    Message2 = common::GetProgramSetting("FollowupMessage2", "");
    SideBMsg1.SetText(Message1);
    SideBMsg2.SetText(Message2);
    optSideA.SetValue(true);
    lblNotice.Caption = "Right click on Print button to change type.";
    cmdPrint.Enabled = true;
    ShowPostcardsType();
    LoadSelectedFollowups();
}

void frmFollowupPostcards::ShowPostcardsType() {
    CardType = common::GetPostcardsType();
    lblPostcardsType.Caption = CardType == 2 ? "Printing on Avery #8387 labels (4 per page, landscape)"
                                             : "Printing on Avery #5389 labels (2 per page, portrait)";
}

void frmFollowupPostcards::LoadSelectedFollowups() {
    Selected.clear();
    std::string description;
    std::vector<FollowUps::FollowUpRec> all;
    try {
        all = FollowUps::ReadFollowUpQry(description);
    } catch (const basic::RuntimeError&) {
        // Held by another workstation for a moment: nothing to print this time.
    }
    description.resize(FollowUps::FollowUpQryHeaderSize, ' ');
    Caption = "Print Followup Postcards (" + basic::Trim(common::TrimNull(description.substr(25))) + ")";
    for (const FollowUps::FollowUpRec& r : all)
        if (r.Flag != 0) Selected.push_back(r);
    Caption += " " + std::to_string(Selected.size()) + " card" + (Selected.size() == 1 ? "" : "s");
}

void frmFollowupPostcards::Form_Activate() {
    if (!Selected.empty()) return;
    ui::MsgBox("No followups have been selected!", ui::vbOKOnly | ui::vbExclamation, Caption);
    lblNotice.Caption = "Nothing to print!";
    cmdPrint.Enabled = false;
}

void frmFollowupPostcards::cmdCancel_Click() { Hide(); }

void frmFollowupPostcards::cmdPrint_Click() {
    ui::Screen.SetMousePointer(ui::vbHourglass);
    auto keep = [](const ui::TextBox& box, std::string& message, const char* key) {
        const std::string typed = basic::Trim(box.Text());
        if (typed == basic::Trim(message)) return;
        message = typed;
        try {
            common::SaveProgramSetting(key, message);
        } catch (const basic::RuntimeError&) {
            // The cards still carry the text; only next time's default is lost.
        }
    };
    keep(SideBMsg1, Message1, "FollowupMessage1");
    keep(SideBMsg2, Message2, "FollowupMessage2");
    if (optSideA.Value()) {
        PrintAddressSide();
        optSideB.SetValue(true);
        lblNotice.Caption = "Side A printed - replace in printer to print side B.";
        if (Visible()) cmdPrint.SetFocus();
    } else {
        PrintMessageSide();
        lblNotice.Caption = "Side B printed.";
    }
    ui::Beep();
    ui::Screen.SetMousePointer(ui::vbDefault);
}

void frmFollowupPostcards::PrintAddressSide() {
    if (CardType == 1) PrintAddresses2Up();
    else PrintAddresses4Up();
}

void frmFollowupPostcards::PrintMessageSide() {
    if (CardType == 1) PrintMessages2Up();
    else PrintMessages4Up();
}

void frmFollowupPostcards::StartCards(bool landscape) {
    common::SelectReportPrinter();
    common::SetPrintFont();
    P().FontSize = 12;
    P().FontBold = true;
    if (landscape) P().Orientation(print::vbPRORLandscape);
}

void frmFollowupPostcards::EndCards(const std::string& jobName) {
    P().JobTitle = jobName;
    P().EndDoc();
    common::ResetReportPrinter();
}

frmFollowupPostcards::Lines3 frmFollowupPostcards::ReturnAddress() const {
    const common::SysRecord& s = common::SysRec;
    return {common::TrimNull(s.company_name), common::TrimNull(s.company_address),
            common::TrimNull(s.company_city) + ", " + common::TrimNull(s.company_state) + " " +
                common::TrimNull(s.company_zip)};
}

frmFollowupPostcards::Lines3 frmFollowupPostcards::CustomerAddress(const FollowUps::FollowUpRec& rec, bool fourUp) {
    if (FindCustTag(rec.CustomerNumber) >= CustTagCount() || !ReadCustomer()) {
        incomplete_ = true;
        return {};
    }
    const CustRec& c = CurrCust.Record;
    const std::string first = common::TrimNull(c.Firstname), last = common::TrimNull(c.Lastname);
    const std::string address = common::TrimNull(c.Address), city = common::TrimNull(c.City);
    const std::string state = common::TrimNull(c.State), zip = common::TrimNull(c.Zip);
    if (address.empty() || city.empty() || state.empty() || zip.empty() || (fourUp && first.empty() && last.empty()))
        incomplete_ = true;
    return {first + " " + last, address, city + ", " + state + " " + zip};
}

std::vector<std::string> frmFollowupPostcards::Opening(const FollowUps::FollowUpRec& rec) const {
    if (Vehicles::VehCount >= 0 && Vehicles::FindVehicleByVIN(rec.VIN, rec.Lic) < Vehicles::VehCount) {
        const Vehicles::VehRec& v = Vehicles::CurrVeh;
        return {"Our records show that your",
                common::TrimNull(v.Year) + " " + common::TrimNull(v.Make) + " " + common::TrimNull(v.Model),
                "is due back for:"};
    }
    return {"Our records show that it is time", "to contact us concerning:"};
}

// The four-up message card: 16 lines of 68 characters; the lines used come first.
std::vector<std::string> frmFollowupPostcards::MessageBlock(const FollowUps::FollowUpRec& rec) const {
    const std::vector<std::string> opening = Opening(rec);
    std::vector<std::string> block{opening[0], opening[1], opening.size() == 3 ? opening[2] : "", ""};
    for (const std::string& d : PostcardDescrLines(rec.Descr)) block.push_back("   " + d);
    block.push_back("");
    block.push_back("Please call us at " + common::TrimNull(common::SysRec.company_phone1));
    block.push_back("to set up an appointment.");
    for (std::string& l : block) l = Field(l, BlockWidth);
    return block;
}

void frmFollowupPostcards::PrintAddresses2Up() {
    StartCards(false);
    incomplete_ = false;
    LoadCustomerTags();
    const Lines3 from = ReturnAddress();
    int onPage = 0;
    for (const FollowUps::FollowUpRec& rec : Selected) {
        EmptyLines(9);
        for (const std::string& l : from) Line(Blanks(12) + l);
        EmptyLines(4);
        for (const std::string& l : CustomerAddress(rec, false)) Line(Blanks(32) + l);
        if (++onPage == 1) {
            EmptyLines(3);
        } else {
            P().NewPage();
            onPage = 0;
        }
    }
    EndCards("Followup Postcards Side A");
    if (incomplete_)
        ui::MsgBox("Some address information was incomplete.\rPlease verify postcards before sending.",
                   ui::vbOKOnly | ui::vbExclamation, Caption);
}

void frmFollowupPostcards::PrintAddresses4Up() {
    StartCards(true);
    incomplete_ = false;
    LoadCustomerTags();
    const Lines3 from = ReturnAddress();
    int rows = 0;
    for (size_t k = 0; k < Selected.size(); k += 2) {
        const bool second = k + 1 < Selected.size();
        EmptyLines(4);
        for (const std::string& l : from)
            Line(Blanks(4) + Field(l, 50) + Blanks(4) + Field(second ? l : "", 50));
        EmptyLines(4);
        ++rows;
        const Lines3 left = CustomerAddress(Selected[k], true);
        const Lines3 right = second ? CustomerAddress(Selected[k + 1], true) : Lines3{};
        for (size_t i = 0; i < 3; ++i) Line(Blanks(16) + Field(left[i], 38) + Blanks(16) + Field(right[i], 38));
        if (rows % 2 == 1) EmptyLines(8);
        else P().NewPage();
    }
    EndCards("Followup Postcards Side A");
    if (incomplete_)
        ui::MsgBox("Some address information was incomplete.\rPlease verify postcards before sending.",
                   ui::vbOKOnly | ui::vbExclamation, Caption);
}

void frmFollowupPostcards::PrintMessages2Up() {
    StartCards(false);
    if (Vehicles::VehCount < 0) Vehicles::LoadAllVehicles();
    const int32_t today = TodayDay();
    const std::string margin = Blanks(12);
    const std::string phone = "Please call us at " + common::TrimNull(common::SysRec.company_phone1);
    EmptyLines(5);
    for (size_t k = 0; k < Selected.size(); ++k) {
        FollowUps::FollowUpRec& rec = Selected[k];
        EmptyLines(4);
        const std::vector<std::string> opening = Opening(rec);
        for (const std::string& l : opening) Line(margin + l);
        EmptyLines(1);
        const std::vector<std::string> descr = PostcardDescrLines(rec.Descr);
        P().FontSize = 10;
        for (const std::string& d : descr) Line(margin + "   " + d);
        P().FontSize = 12;
        Line(" ");
        Line(margin + phone);
        Line(margin + "to set up an appointment.");
        const int used = static_cast<int>(opening.size() + 1 + descr.size());
        for (int i = used; i < 13; ++i) Line(" ");
        Line(margin + SideBMsg1.Text());
        Line(margin + SideBMsg2.Text());
        if (k % 2 == 1 && k + 1 < Selected.size()) {
            P().NewPage();
            EmptyLines(4);
        }
        if (rec.DateLastReminded != today) UpdateFollowups(rec, today);
    }
    EndCards("Followup Postcards Side B");
}

void frmFollowupPostcards::PrintMessages4Up() {
    StartCards(true);
    if (Vehicles::VehCount < 0) Vehicles::LoadAllVehicles();
    const int32_t today = TodayDay();
    const std::string msg1 = Field(SideBMsg1.Text(), BlockWidth), msg2 = Field(SideBMsg2.Text(), BlockWidth);
    int rows = 0;
    for (size_t k = 0; k < Selected.size(); k += 2) {
        const bool second = k + 1 < Selected.size();
        EmptyLines(4);
        std::vector<std::string> right = MessageBlock(Selected[k]);
        if (Selected[k].DateLastReminded != today) UpdateFollowups(Selected[k], today);
        std::vector<std::string> left;
        if (second) {
            left = MessageBlock(Selected[k + 1]);
            if (Selected[k + 1].DateLastReminded != today) UpdateFollowups(Selected[k + 1], today);
        }
        const size_t count = std::max(right.size(), left.size());
        P().FontSize = 10;
        // The message side lies the other way round in the printer: the second card on the left.
        for (size_t j = 0; j < count; ++j)
            Line(Blanks(6) + (j < left.size() ? left[j] : Blanks(BlockWidth)) +
                 (j < right.size() ? right[j] : Blanks(BlockWidth)));
        for (size_t j = count; j < static_cast<size_t>(BlockLines); ++j) Line(" ");
        Line(Blanks(6) + (second ? msg1 : Blanks(BlockWidth)) + msg1);
        Line(Blanks(6) + (second ? msg2 : Blanks(BlockWidth)) + msg2);
        if (++rows % 2 == 1) EmptyLines(5);
        else P().NewPage();
    }
    EndCards("Followup Postcards Side B");
}

void frmFollowupPostcards::UpdateFollowups(FollowUps::FollowUpRec& rec, int32_t today) {
    rec.DateLastReminded = today;
    ++rec.Cnt;
    // Another workstation holds the file for a moment: the operator may try again, or skip
    // this file's update rather than wait for ever.
    auto storeRetrying = [this](const char* lockedText, auto store) {
        for (;;) {
            try {
                store();
                return;
            } catch (const basic::RuntimeError& e) {
                const std::string title = "Error " + std::to_string(e.Number()) + ": " + e.Description();
                if (ui::MsgBox(std::string(lockedText) + "\rClick OK to try again, or Cancel to skip.",
                               ui::vbOKCancel, title) != ui::vbOK)
                    return;
            }
        }
    };
    storeRetrying("Followups data file locked by another user.", [&rec] {
        if (FollowUps::StoreReminder(rec) == FollowUps::ReminderWrite::Mismatch)
            ui::MsgBox("Mismatch on file offset -- update bypassed for " + std::to_string(rec.CustomerNumber),
                       ui::vbOKOnly);
    });
    storeRetrying("Followups query file locked by another user.", [&rec] {
        FollowUps::FollowUpRec onFile;
        if (FollowUps::StoreReminderInQry(rec, onFile) == FollowUps::ReminderWrite::Mismatch)
            ui::MsgBox("Attempting to write updated followup record and found a mismatch.\rCustomer/Workorder on file" +
                           common::SixDigits(onFile.CustomerNumber) + "/" +
                           common::SixDigits(onFile.WorkorderNumber) + "\rdoes not match new record " +
                           common::SixDigits(rec.CustomerNumber) + "/" +
                           common::SixDigits(rec.WorkorderNumber),
                       ui::vbOKOnly | ui::vbExclamation, "Record Mismatch");
    });
}

} // namespace customers
