// common/frmDebug.h -- the debug window: a list of diagnostic lines that other modules add
// to. It is created hidden at its first use and no command shows it.
#pragma once

#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace common {

class frmDebug : public ui::Form {
public:
    ui::CommandButton Command1{this, "Command1"}; // "&Clear List"
    ui::CommandButton Command2{this, "Command2"}; // "&Insert Blank"
    ui::ListBox List1{this, "List1"};
    frmDebug();

    void ClearList();
    // Appends a line and selects it, so that the list scrolls to it.
    void Log(const std::string& text);
    void Command2_Click();

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Command1_Click();
};

// The program's one debug window, created and loaded (hidden) on first use.
frmDebug& DebugWindow();

// Unloads and forgets it (tests).
void ResetDebugWindow();

} // namespace common
