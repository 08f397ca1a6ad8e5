#include "platform/PrintDC.h"
