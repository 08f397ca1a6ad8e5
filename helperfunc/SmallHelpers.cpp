#include "helperfunc/SmallHelpers.h"
