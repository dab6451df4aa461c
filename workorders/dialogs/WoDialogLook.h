// workorders/dialogs/WoDialogLook.h -- the colours of the work-order line and closing dialogs.
#pragma once

#include "platform/ui/Constants.h"
#include "common/ButtonRoles.h"
#include "platform/ui/Controls.h"

namespace workorders {

inline constexpr ui::Color WoDialogColor = ui::RGB(255, 192, 192);   // red-white background
inline constexpr ui::Color AcceptColor = ui::RGB(0, 192, 0);
inline constexpr ui::Color ApplyColor = ui::RGB(192, 255, 192);
inline constexpr ui::Color CancelColor = ui::RGB(255, 0, 0);

// The OK and Cancel of these dialogs: green and red.
inline const ui::ButtonRole WoOkRole = common::OkRole.WithColour(AcceptColor);
inline const ui::ButtonRole WoCancelRole = common::CancelRole.WithColour(CancelColor);

// A graphical button in its colour.
inline void StyleButton(ui::CommandButton& b, ui::Color color) {
    b.Style = 1;
    b.BackColor = color;
}

// The roles of the line and closing dialogs' own buttons.
inline const ui::ButtonRole WoSaveRole = common::SaveRole.WithColour(AcceptColor);
inline const ui::ButtonRole WoCloseRole = WoCancelRole.WithCaption("Close");
inline const ui::ButtonRole WoContinueRole = WoSaveRole.WithTip("Continue <F10>");
inline const ui::ButtonRole WoStopRole = WoCancelRole.WithTip("Stop <Esc>");
inline const ui::ButtonRole WoSpellCheckRole{.Caption = "ABC",
                                             .ToolTipText = "Use Microsoft Word to spell check the Description"};
inline const ui::ButtonRole WoAddLineRole = common::SaveRole.WithTip("Add to workorder <F10>").WithColour(AcceptColor);
inline const ui::ButtonRole WoSelectRole = WoOkRole.WithCaption("Select").WithTip("Select this type <F10>");
// A Cancel that closes a picker.
inline const ui::ButtonRole WoCancelPickerRole = WoCancelRole.WithTip("Close this window <Esc>");

} // namespace workorders
