// Entry point of the JWC (drawing) and JWK (symbol) reader.
#pragma once

#include "base/filea.h"
#include "base/loadnotes.h"
#include "base/loadstatus.h"
#include "model/drawstore.h"

// Reads a .jwc or .jwk file into store, whose options must be set. On failure the store has no
// records and file.m_bLoadFailed is set.
ELoadStatus ReadJwc(CFileA& file, CDrawStore& store, tagLOADNOTES* notes);
