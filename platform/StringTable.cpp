#include "platform/StringTable.h"
