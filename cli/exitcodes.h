// Exit status of every zumira6-cli command.
#pragma once

constexpr int kExitOk = 0;
constexpr int kExitLoadFailed = 1;  // a file could not be loaded
constexpr int kExitWriteFailed = 1; // the output could not be written
constexpr int kExitUsage = 2;
