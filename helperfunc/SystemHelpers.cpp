#include "helperfunc/SystemHelpers.h"
