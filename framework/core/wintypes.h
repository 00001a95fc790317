#pragma once
// The plain scalar types and constants that the dialog framework's interfaces are written in.
// On Windows they are the system's own, from <windows.h>; elsewhere they are defined here with
// the same meaning.

#ifdef _WIN32

#include <windows.h>

#else

#include <cstdint>

using BOOL = int;
using UINT = unsigned int;
using DWORD = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LPCSTR = const char*;
using LPSTR = char*;
using LPCTSTR = const char*;

/// Handle of a module that holds resources; on this platform there is one, the program itself.
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#endif
