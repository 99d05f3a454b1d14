// Outcome of reading one file; anything but Ok is a failed load for the document.
#pragma once

enum class ELoadStatus {
    Ok,
    OpenFailed,    // the file cannot be opened for reading
    BadSignature,  // not a file of the reader's format
    BadVersion,    // a format version the reader does not accept
    Truncated,     // the file ends inside a structure
    BadClass,      // an archive names a class the reader does not know
    BadIndex,      // an archive refers to an object that was never read
    BadValue,      // a value outside what the format allows (colour, style, count)
    TooDeep,       // nesting beyond the reader's bound
    NoMemory,
    NoLibrary,     // an outside library or program is missing
};

// Stable lower-case name for logs, dumps and test messages.
const char* LoadStatusName(ELoadStatus status);
