// `zumira6-cli print`: the drawings of a folder printed into a PDF as the print command prints
// them, one page of cells per sheet.
#pragma once

#include <cstdio>

#include "cli/printoptions.h"

// args: the arguments after "print". 0 when the PDF was written, 1 when the folder cannot be
// read, holds no drawings or the PDF cannot be written (then no file is left), 2 on a usage error.
int RunPrintCommand(int argc, char** argv, std::FILE* err);
