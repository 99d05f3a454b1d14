// Process-wide allocator settings for a program that loads drawing after drawing.
#pragma once

// Keeps freed heap memory for the next load instead of handing it back to the system and
// faulting it in again: without it a third of a drawing's load time goes to page faults.
// Call once at start, before any thread is started.
void TuneHeapForLoading();
