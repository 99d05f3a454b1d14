// zumira6-cli: the headless face of the viewer, on the same code paths as the window.
#include <cstdio>

#include "cli/commandline.h"

int main(int argc, char** argv)
{
    return RunCommandLine(argc, argv, stdout, stderr);
}
