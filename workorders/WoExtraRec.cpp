// workorders/WoExtraRec.cpp -- the shared sublet or waste/misc line.
#include "workorders/WoExtraRec.h"

namespace workorders {

ExtraRec CurrExtraRec;

} // namespace workorders
