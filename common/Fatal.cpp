// common/Fatal.cpp -- the immediate end of the program.
#include "common/Fatal.h"

#include <cstdio>
#include <cstdlib>

#include "platform/ui/Application.h"

namespace common {

bool EndThrowsForTests = false;

void EndProgram() {
    if (EndThrowsForTests) throw ProgramEnded{};
    std::fflush(nullptr);
    std::_Exit(0);
}

void FatalMessage(const std::string& prompt, const std::string& title) {
    ui::MsgBox(prompt, ui::vbOKOnly | ui::vbCritical, title);
    EndProgram();
}

} // namespace common
