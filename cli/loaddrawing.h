// Chooses the reader by the file's extension and loads a drawing into a store.
#pragma once

#include <string>

#include "base/loadnotes.h"
#include "base/loadstatus.h"
#include "model/drawstore.h"

// BadSignature for a kind no reader handles; OpenFailed when the file cannot be opened.
ELoadStatus LoadDrawingFile(const std::string& path, CDrawStore& store, tagLOADNOTES* notes);
