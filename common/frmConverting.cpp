// common/frmConverting.cpp -- the conversion notice.
#include "common/frmConverting.h"

#include "platform/data/JetConversion.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/ButtonRoles.h"

namespace common {

namespace {

const ui::ButtonRole StopRole{.Caption = "Stop", .ToolTipText = "Stop the conversion <Esc>", .Cancel = true};

std::string FileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

frmConverting::frmConverting() : ui::Form("frmConverting") {
    Caption = "Converting the database...";
    BorderStyle = 3;
    ControlBox = false;
    lblConverting.Font.Bold = true;
    lblWhat.Caption = "This is done once. Stop leaves the file as it was.";
    cmdStop.UseRole(StopRole, [this] { StopPressed = true; });

    ui::Layout lay(*this);
    lay.Wide(lblConverting, 5400, 480);
    lay.Wide(lblWhat, 5400);
    lay.Buttons({&cmdStop});
    lay.Fit();
}

void frmConverting::ShowFile(const std::string& jetPath) {
    lblConverting.Caption = FileNameOf(jetPath) + ", the database of the Windows program, becomes this system's.";
}

ConversionNotice::ConversionNotice() : outer_(data::GetJetConversionWatch()) {
    data::SetJetConversionWatch([this](const std::string& jetPath) {
        if (!form_) {
            form_ = std::make_unique<frmConverting>();
            form_->ShowFile(jetPath);
            form_->Show();
        }
        ui::DoEvents();
        const bool goOn = !outer_ || outer_(jetPath);
        return goOn && !form_->StopPressed;
    });
}

ConversionNotice::~ConversionNotice() {
    data::SetJetConversionWatch(outer_);
    if (form_) form_->Unload();
}

} // namespace common
