#include "helperfunc/HtmlExport.h"
