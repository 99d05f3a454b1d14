// `zumira6-cli render`: one cell's drawing area as the window paints it, into a PNG or a PDF.
#pragma once

#include <cstdio>

#include "cli/renderoptions.h"

// args: the arguments after "render". 0 when the file was written (a file that cannot be shown
// is written as its icon, saying "shown: icon" on err), 1 when the input cannot be opened or the
// output cannot be written, 2 on a usage error.
int RunRenderCommand(int argc, char** argv, std::FILE* err);
