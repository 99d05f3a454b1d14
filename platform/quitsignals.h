// SIGTERM, SIGINT and SIGHUP end the program the ordinary way: the event loop quits, so the
// exit steps (settings saved, temporary folder removed) still run.
#pragma once

// Call once, on the main thread, after the application object exists.
void QuitEventLoopOnSignals();
