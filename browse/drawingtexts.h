// The texts of a vector drawing for the text search: its text records with their anchors and its
// header texts (title, comment), read by the drawing's own reader into a store of its own.
#pragma once

#include <string>
#include <vector>

struct tagDRAWINGTEXT {
    std::string text;     // UTF-8 as the reader converted it
    double x = 0, y = 0;  // the anchor in drawing units
    bool bPlaced = false; // false for the header texts, which have no place on the sheet
};

// The texts of the file in drawing order, each distinct text once (at its first place); empty
// when the file is no vector drawing (by its extension) or cannot be read.
std::vector<tagDRAWINGTEXT> ReadDrawingTexts(const std::string& path);
