// The question before a copy or move overwrites a file, asked on the user-interface thread for
// an operation that runs on a worker.
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "platform/fileoperations.h"

// Blocks the calling worker until the user answered. A parent gone meanwhile answers Cancel, and
// so does a question Qt drops because its receiver went away. Never call it on the
// user-interface thread.
EOverwrite AskOverwriteFromWorker(QPointer<QWidget> parent, const std::string& target);
