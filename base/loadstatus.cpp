// Names of the load outcomes.
#include "loadstatus.h"

// Returns string literals, so the pointer stays valid for the whole run and is not freed. Without
// a default case, compilers can warn about an enumerator left out; a value outside the enum gives
// "unknown".
const char* LoadStatusName(ELoadStatus status)
{
    switch (status) {
    case ELoadStatus::Ok: return "ok";
    case ELoadStatus::OpenFailed: return "open-failed";
    case ELoadStatus::BadSignature: return "bad-signature";
    case ELoadStatus::BadVersion: return "bad-version";
    case ELoadStatus::Truncated: return "truncated";
    case ELoadStatus::BadClass: return "bad-class";
    case ELoadStatus::BadIndex: return "bad-index";
    case ELoadStatus::BadValue: return "bad-value";
    case ELoadStatus::TooDeep: return "too-deep";
    case ELoadStatus::NoMemory: return "no-memory";
    case ELoadStatus::NoLibrary: return "no-library";
    }
    return "unknown";
}
