#include "helperfunc/Bulstat.h"
