#pragma once

#include "app/shell/ShellModules.h"

// Every module of the program, wired into the shell's tables as the program starts with them.
ShellModules ProgramModules();
