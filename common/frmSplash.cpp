// common/frmSplash.cpp -- the splash window.
#include "common/frmSplash.h"

#include "common/WindowState.h"
#include "common/Globals.h"
#include "common/Version.h"
#include "platform/ui/Layout.h"

namespace common {

frmSplash::frmSplash() : ui::Form("frmSplash") {
    Caption = "";
    ControlBox = false;
    MinButton = false;
    MaxButton = false;
    BorderStyle = 3;
    UseSavedState();
    UseMinimumSize(7110, 3975);
    lblProductName.Caption = "Quorlix";
    lblProductName.Font.Name = "Arial";
    lblProductName.Font.Size = 24;
    lblProductName.Font.Bold = true;
    lblCompanyProduct.Caption = "Shop office system";
    lblCompanyProduct.Font.Size = 12;

    // The logo at the left, the names and the version beside it.
    ui::Layout lay(*this);
    lay.RowGap = 480;   // the three lines spread down beside the logo
    lay.Wide(imgLogo, 1800, 1800).NextColumn();
    lay.Wide(lblProductName, 4440, 600).Wide(lblCompanyProduct, 4440, 360).Wide(lblVersion, 4440, 300);
    lay.Fit();
}

void frmSplash::Form_Load() {
    ProgramVersion = ProgramVersionText();
    lblVersion.Caption = "Version " + ProgramVersion;
}

} // namespace common
