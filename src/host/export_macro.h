// Marks a name the host may reach in the library.
#pragma once

#if defined(__GNUC__)
#define DGUIL_EXPORT __attribute__((visibility("default")))
#else
#define DGUIL_EXPORT
#endif
