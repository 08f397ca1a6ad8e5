#include "helperfunc/AmountInWords.h"
