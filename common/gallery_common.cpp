// common/gallery_common.cpp -- the small dialogs of the common services in the gallery.
#include <memory>

#include "common/frmConverting.h"
#include "common/frmDebug.h"
#include "common/frmDept.h"
#include "common/frmEnterDir.h"
#include "common/frmEnterPwd.h"
#include "common/frmSplash.h"
#include "testing/gallery/Gallery.h"

namespace common {
namespace {

gallery::Entry enterPwd{"frmEnterPwd", [](gallery::Shop&) { return std::make_unique<frmEnterPwd>(); }};

gallery::Entry dept{"frmDept", [](gallery::Shop&) {
    auto f = std::make_unique<frmDept>();
    f->DeptName.SetText("BRAKES");
    return f;
}};

gallery::Entry enterDir{"frmEnterDir", [](gallery::Shop& shop) {
    auto f = std::make_unique<frmEnterDir>();
    f->Caption = "Enter Data Files Directory";
    f->Dir1.SetPath(shop.DataDir);
    return f;
}};

gallery::Entry debug{"frmDebug", [](gallery::Shop&) {
    auto f = std::make_unique<frmDebug>();
    f->List1.AddItem("12/24/2026 10:30:00 Main() starting.");
    f->List1.AddItem("12/24/2026 10:30:01 Loading main form.");
    return f;
}};

gallery::Entry splash{"frmSplash", [](gallery::Shop&) { return std::make_unique<frmSplash>(); }};
gallery::Entry converting{"frmConverting", [](gallery::Shop&) {
                              auto f = std::make_unique<frmConverting>();
                              f->ShowFile("/srv/shop/Quorlix.mdb");
                              return f;
                          }};

} // namespace
} // namespace common
