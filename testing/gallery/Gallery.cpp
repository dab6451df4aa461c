/*
 * Gathers the gallery's forms in one list, created on first use, whatever the static
 * initialisation order.
 */
#include "testing/gallery/Gallery.h"

namespace gallery {

std::vector<Listed>& Entries() {
    static std::vector<Listed> entries;
    return entries;
}

Entry::Entry(std::string name, MakeForm make) { Entries().push_back({std::move(name), std::move(make)}); }

} // namespace gallery
