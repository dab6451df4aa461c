// common/frmSplash.cpp -- the splash window.
#include "common/frmSplash.h"

#include "common/WindowState.h"
#include "common/Globals.h"
#include "common/Version.h"

namespace common {

frmSplash::frmSplash() : ui::Form("frmSplash") {
    Caption = "";
    ControlBox = false;
    MinButton = false;
    MaxButton = false;
    BorderStyle = 3;
    lblProductName.Caption = "Quorlix";
    lblProductName.Font.Name = "Arial";
    lblProductName.Font.Size = 24;
    lblProductName.Font.Bold = true;
    lblCompanyProduct.Caption = "Shop office system";
    lblCompanyProduct.Font.Size = 12;

    imgLogo.Move(240, 240, 1800, 1800);
    lblProductName.Move(2280, 480, 4440, 600);
    lblCompanyProduct.Move(2280, 1200, 4440, 360);
    lblVersion.Move(2280, 2880, 4440, 300);
    Move(0, 0, 7110, 3975);
}

void frmSplash::Form_Load() {
    RestoreFormState(*this);
    ProgramVersion = ProgramVersionText();
    lblVersion.Caption = "Version " + ProgramVersion;
}

void frmSplash::Form_Resize() {
    int minWidth = 7110, minHeight = 3975;
    ResizeForm(*this, minWidth, minHeight);
}

void frmSplash::Form_Unload(bool& Cancel) {
    (void)Cancel;
    SaveFormState(*this);
}

} // namespace common
