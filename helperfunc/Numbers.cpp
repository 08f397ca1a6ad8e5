#include "helperfunc/Numbers.h"
