#pragma once
// Windows: the system's own headers and libraries.
#include <ddraw.h>
#include <windows.h>
