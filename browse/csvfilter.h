// The CSV export's file filter and options from the kind selection and the settings, shared by
// the window's export and the command line's.
#pragma once

#include <string>

#include "app/kindtable.h"
#include "app/viewersettings.h"
#include "info/csvexport.h"

// A single kind row filters by its extension; the multiple-kinds row by the custom extension
// when one is given, else by the enabled kinds; any other row takes every file.
tagCSVFILTER BuildCsvFilter(const CKindTable& kinds, int row, const std::string& customExtension);
// The export of the settings ("CSV_Title", "CSV_Year4", "CSV_Sub", "CSV_Name", the columns,
// "CSV_UTF8", the text extensions) with the current kind selection's filter.
tagCSVOPTIONS BuildCsvOptions(const tagVIEWERSETTINGS& settings, const CKindTable& kinds);
