// The files the commands write: put in place whole or not at all, a failure said the same way by
// every command.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

class QIODevice;
class QPdfWriter;
class QString;

// Writes output through write (false: it could not) into a file beside it that replaces output
// only once all of it was written. kExitOk; kExitWriteFailed after "zumira6-cli COMMAND: cannot
// write OUTPUT: REASON" on err.
int WriteOutputFile(const char* command, const std::string& output, const std::function<bool(QIODevice&)>& write,
                    FILE* err);

// A print command's PDF: 600 dpi, no margins, the paper of the stored code (A4 for a code of no
// paper of the table) turned as asked, and its title.
void PreparePrintPdf(QPdfWriter& pdf, int paperCode, bool landscape, const QString& title);
