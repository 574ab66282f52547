// The shared palette stands on the foundation, where texts and logs colour their lines too;
// drawing code names it here as well.
#pragma once

#include "foundation/ColorConstants.h"
