// Exit status of every zumira6-cli command: 0 done, 1 an input or output failed, 2 a usage error.
#pragma once

constexpr int kExitOk = 0;
constexpr int kExitLoadFailed = 1;  // an input could not be opened or loaded
constexpr int kExitWriteFailed = 1; // the output could not be written
constexpr int kExitUsage = 2;       // also an unknown command, a repeated option, no CSV columns
