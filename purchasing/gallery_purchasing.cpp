// purchasing/gallery_purchasing.cpp -- the vendor and purchase-order windows in the gallery.
#include "testing/gallery/Gallery.h"
