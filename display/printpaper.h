// The paper sizes a print can choose by name, with the printer-driver paper codes the settings
// store ("Printer" "Paper").
#pragma once

#include <optional>
#include <span>
#include <string_view>

struct tabPRINTPAPER {
    const char* name;  // as the command line takes it, compared without case
    int code;          // the driver's paper code kept in the settings
    double width;      // millimetres, portrait
    double height;
};

std::span<const tabPRINTPAPER> GetPrintPapers();
// By name, ignoring case; none for an unknown name.
const tabPRINTPAPER* FindPrintPaper(std::string_view name);
// By stored code; none for -1 or an unknown code.
const tabPRINTPAPER* FindPrintPaperByCode(int code);
// The row whose size matches width x height within half a millimetre, either way round.
const tabPRINTPAPER* FindPrintPaperBySize(double width, double height);
