// testing/gallery/Gallery.h -- the gallery of every window: each window folder lists its
// forms, each put in a typical state on a small fixture shop, and the gallery test shows
// them offscreen and saves one picture each (build folder, gallery/<form>.png).
//
//     // customers/gallery_customers.cpp
//     static gallery::Entry custEdit{"frmCustEdit", [](gallery::Shop& shop) {
//         auto f = std::make_unique<frmCustEdit>();
//         ... fill it from the shop's records ...
//         return f;
//     }};
//
// The form is shown modeless; it must not ask anything while it loads.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class Form;
}

namespace gallery {

// The fixture shop: a fresh data directory made by the project's initialiser, opened as
// the program opens it (DataDir, the system record, the lookup lists).
struct Shop {
    std::string DataDir;
};

using MakeForm = std::function<std::unique_ptr<ui::Form>(Shop&)>;

struct Entry {
    Entry(std::string name, MakeForm make);
};

struct Listed {
    std::string Name; // the picture's name, usually the form's
    MakeForm Make;
};
std::vector<Listed>& Entries();

} // namespace gallery
