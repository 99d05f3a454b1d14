// Entry point of the JWW and JWS reader.
#pragma once

#include "base/filea.h"
#include "base/loadnotes.h"
#include "base/loadstatus.h"
#include "model/drawstore.h"

// Reads a .jww or .jws file into store, whose options must be set. On failure the store has no
// records (its header values keep what was read: version, title, comment) and
// file.m_bLoadFailed is set.
ELoadStatus ReadJww(CFileA& file, CDrawStore& store, tagLOADNOTES* notes);
