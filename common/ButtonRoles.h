// common/ButtonRoles.h -- the standard command buttons of this system's windows: caption,
// tip, keys and colour of each role, given to a button in one line with its procedure:
//
//     cmdOK.UseRole(common::OkRole.WithColour(common::AcceptGreen), [this] { cmdOK_Click(); });
//     cmdCancel.UseRole(common::CancelRole, [this] { cmdCancel_Click(); });
//     cmdPrint.UseRole(common::PrintRole, [this] { cmdPrint_Click(); });   // F5 presses it
//
// A role's key is the one its tip names ("Print <F5>"): the window presses the button on it
// while the button is enabled and visible, before its own Form_KeyDown (ui::ButtonRole::Key).
// Esc presses the Cancel and Close roles through the button's Cancel, as Enter the Default.
#pragma once

#include "platform/ui/Controls.h"

namespace common {

// The colours of graphical buttons.
inline constexpr ui::Color AcceptGreen = ui::RGB(0, 192, 0);
inline constexpr ui::Color CancelRed = ui::RGB(255, 0, 0);
inline constexpr ui::Color ReportGreen = 0x80FF80;   // a report window's Update
inline constexpr ui::Color ReportYellow = 0x80FFFF;  // its Print
inline constexpr ui::Color ReportRed = 0x8080FF;     // its Close

// A row that tabs by role (ui::ButtonsTab::ByRole) visits OK or Save, then Cancel or Close,
// then Reset, wherever they stand.
inline const ui::ButtonRole OkRole{.Caption = "OK", .ToolTipText = "Accept <F10>", .Default = true, .TabRank = 1};
inline const ui::ButtonRole CancelRole{
    .Caption = "Cancel", .ToolTipText = "Cancel <Esc>", .Cancel = true, .TabRank = 2};
inline const ui::ButtonRole CloseRole{
    .Caption = "Close", .ToolTipText = "Close this window <Esc>", .Cancel = true, .TabRank = 2};
inline const ui::ButtonRole SaveRole{.Caption = "Save", .ToolTipText = "Save <F10>", .TabRank = 1};
inline const ui::ButtonRole PrintRole{.Caption = "Print", .ToolTipText = "Print <F5>"};
inline const ui::ButtonRole ResetRole{.Caption = "Reset", .ToolTipText = "Reset <F2>", .TabRank = 3};
inline const ui::ButtonRole HelpRole{.Caption = "Help"};
// A report window's three buttons.
inline const ui::ButtonRole UpdateReportRole{
    .Caption = "Update", .ToolTipText = "Update Report <F10>", .Graphical = true, .BackColor = ReportGreen};
inline const ui::ButtonRole PrintReportRole{
    .Caption = "Print", .ToolTipText = "Print Report <F5>", .Graphical = true, .BackColor = ReportYellow};
inline const ui::ButtonRole CloseReportRole{
    .Caption = "Close", .ToolTipText = "Close this window <Esc>", .Cancel = true, .Graphical = true,
    .BackColor = ReportRed};

} // namespace common
