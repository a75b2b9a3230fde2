#pragma once
// Forms are laid out in pixels at 96 dpi. On a screen of another logical resolution every
// position, size and font height is scaled by the ratio, rounded as MulDiv rounds, so that the
// layout keeps its proportions; pictures and glyphs keep their natural size.
#include <windows.h>

constexpr int kDesignPixelsPerInch = 96;

// The screen's logical resolution, read once: it does not change while the program runs.
int ScreenPixelsPerInch();

// A length at 96 dpi as a length on the screen; unchanged at 96 dpi.
int ScaleToScreen(int value);
