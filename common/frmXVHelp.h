// common/frmXVHelp.h -- the help window: the About text of the window that opens it, a
// rich-text file "<window name>.xvh" in the program's folder.
//
//     common::ShowHelpText(*this);   // in a window's About button
//
// The window keeps its own size and state under the window's name + "Width", "Height" and
// "State" (WindowSettingsApp, section "Settings"), never smaller than 4815 by 4035 twips.
#pragma once

#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace common {

class frmXVHelp : public ui::Form {
public:
    // The name keys the saved size: the tools program opens it as "frmHelp".
    explicit frmXVHelp(std::string name = "frmXVHelp");

    std::string HelpFile;     // the file's name in the program's folder; set before Show
    ui::CommandButton cmdClose{this, "cmdClose"};
    ui::RichTextBox RichTextBox1{this, "RichTextBox1"};

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_Unload(bool& Cancel) override;
    void cmdClose_Click();
};

// The text shown in place of a help file that is missing or cannot be read.
std::string MissingHelpText(const std::string& helpFile);

// Opens a new help window for `caller` (its file: caller's name + ".xvh", its caption
// "About: " + caller's caption), modally, and unloads it when it is closed. `windowName`
// keys the help window's saved size.
void ShowHelpText(const ui::Form& caller, const std::string& windowName = "frmXVHelp");

} // namespace common
