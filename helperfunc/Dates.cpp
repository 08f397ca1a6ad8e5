#include "helperfunc/Dates.h"
