// shell/gallery_shell.cpp -- the main program's own windows in the gallery.
#include <memory>

#include "common/Globals.h"
#include "common/SysRec.h"
#include "common/SystemRecords.h"
#include "shell/StartUp.h"
#include "shell/frmAbout.h"
#include "shell/frmMain.h"
#include "shell/frmReminder.h"
#include "shell/frmWOCounts.h"
#include "testing/gallery/Gallery.h"

namespace shell {
namespace {

gallery::Entry main{"frmMain", [](gallery::Shop&) {
    auto f = std::make_unique<frmMain>();
    f->ConfirmExit = false;
    return f;
}};

gallery::Entry about{"frmAbout", [](gallery::Shop&) {
    SetUpProgramObjects(); // the version and title start-up gives the program
    return std::make_unique<frmAbout>();
}};

gallery::Entry reminder{"frmReminder", [](gallery::Shop&) {
    auto f = std::make_unique<frmReminder>();
    return f;
}};

gallery::Entry counts{"frmWOCounts", [](gallery::Shop&) { return std::make_unique<frmWOCounts>(); }};

} // namespace
} // namespace shell
