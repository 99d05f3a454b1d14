// The widget palettes of the looks 0 to 8 over Qt's Fusion style, and the platform colours the
// look colour table takes from a palette.
#pragma once

#include <QPalette>

#include "app/lookcolours.h"

// Looks 0 to 4: a light palette; 5 Blue, 6 Black, 7 Silver, 8 Aqua after their names. Content
// (base, alternate rows) stays light in every look: the file list paints its rows white and in
// the light alternate colours, and the black look's tree is light grey, so their text is dark.
// A look outside 0 to 8 is look 0.
QPalette BuildLookPalette(int look);
// The platform colours of a palette: window and window text are the content (base) colours, the
// active caption the highlight, its gradient halfway between highlight and base, the style text
// the palette's window text. Every look reads the same roles of its palette.
tagSYSTEMCOLOURS SystemColoursFrom(const QPalette& palette, int look);
