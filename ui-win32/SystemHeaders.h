#pragma once
// The Win32 headers for the program's .cpp files, always included after our
// own headers: their macros would otherwise rename our names (TextOut in the
// canvas interface, TIME_ZONE_ID_* of the zone interface).

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>
#undef TextOut
