// MAPVANE_API marks what libmapvane exports: the library is built with every other
// symbol hidden, so a class or function of these headers without it cannot be
// linked from outside. Plain records need none (they have no code of their own).
#pragma once

#define MAPVANE_API __attribute__((visibility("default")))
