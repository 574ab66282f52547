// The craft book lives with the other books; the anvil reports its crafts here.
#pragma once

#include "ui/screens/books/CraftBookScreen.h"
