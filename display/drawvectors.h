// Walks a drawing store and draws its records through the renderer, last record first.
#pragma once

#include "display/drawrenderer.h"
#include "model/drawstore.h"

// Fills in record order, then lines, then polylines, then arcs of the visible layers, each in
// its palette colour (and the lines in their style).
void DrawVectors(const CDrawStore& store, CDrawRenderer& renderer);
// Texts of the visible layers. On screen a text 2 pixels high or less becomes a line (one-line
// text) or its box outline; printing skips texts below 3 pixels.
void DrawTexts(const CDrawStore& store, CDrawRenderer& renderer, bool printing);
