#include "helperfunc/CsvExport.h"
