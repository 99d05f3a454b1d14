// The JWW and JWS header: signature, version, memo and the drawing or symbol header, up to
// the first object list.
#pragma once

#include "base/filea.h"
#include "base/loadstatus.h"
#include "readers/jww/jwwrecords.h"

constexpr char kJwwSignature[] = "JwwData.";

bool IsAcceptedJwwVersion(uint32_t version);  // 230, 300, 351, 420, 600, 700

// Reads the header. A version that is not accepted gives BadVersion with header.version and
// header.memo already read; a file that ends early gives Truncated.
ELoadStatus ReadJwwHeader(CFileA& file, tagJWWHEADER& header);
