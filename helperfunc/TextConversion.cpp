#include "helperfunc/TextConversion.h"
