// workorders/editor/WoExtraRec.cpp -- the shared sublet or waste/misc line.
#include "workorders/editor/WoExtraRec.h"

namespace workorders {

ExtraRec CurrExtraRec;

} // namespace workorders
