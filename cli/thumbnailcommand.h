// `zumira6-cli thumbnail`: the file manager's thumbnail of a drawing, painted as one cell on white.
#pragma once

#include <QSize>
#include <cstdio>

#include "cli/thumbnailoptions.h"
#include "display/drawdoc.h"

// args: the arguments after "thumbnail". 0 when the PNG was written; 1 when the input cannot be
// shown, the output cannot be written or the time limit ends the process, with nothing written;
// 2 on a usage error.
int RunThumbnailCommand(int argc, char** argv, std::FILE* err);

// Whether a loaded cell shows the file itself: a drawing, a picture or text lines, not the
// file's icon and not an empty cell.
bool IsThumbnailShown(const CDrawDoc& doc);

// The image size for a loaded cell: a drawing's view rectangle with its longer side size, a
// picture's own proportions (never enlarged), a square for text lines.
QSize GetThumbnailSize(const CDrawDoc& doc, int size);
