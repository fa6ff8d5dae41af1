#pragma once

#include <xcb/xcb.h>

// The XKB protocol header names a field after a keyword of C++.
#define explicit explicitComponents
#include <xcb/xkb.h>
#undef explicit
