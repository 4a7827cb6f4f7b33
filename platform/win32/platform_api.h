#pragma once
// Windows: the system's own headers and libraries.
#include <windows.h>
#include <ddraw.h>
