// Small SFC files written in the tests: the envelope around a DATA section, and one-line
// feature blocks.
#pragma once

#include <initializer_list>
#include <string>

#include "readers/sxf/sfcparser.h"

constexpr const char* kSfcSheetBlock = "/*SXF\r\n#9990 = drawing_sheet_feature(\\'S\\','3','1','0','0')\r\nSXF*/\r\n";

// The header and a DATA section holding data as written.
inline std::string SfcEnvelope(const std::string& data)
{
    std::string text = "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\r\n";
    text += "FILE_NAME('t.sfc','2021-4-8T13:8:0',(''),(''),'SCADEC_API_Ver3.30$$2.0','test','');\r\n";
    text += "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n";
    text += data;
    text += "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
    return text;
}

// One block per feature text, in order.
inline std::string SfcBlocks(std::initializer_list<std::string> features)
{
    std::string data;
    for (const std::string& feature : features) {
        data += "/*SXF\r\n";
        data += feature;
        data += "\r\nSXF*/\r\n";
    }
    return data;
}

struct tagSFCRUN {
    tagSXFMODEL model;
    tagLOADNOTES notes;
    ELoadStatus status = ELoadStatus::Ok;
};

inline void RunSfc(tagSFCRUN& run, const std::string& data)
{
    run.status = ParseSfc(SfcEnvelope(data), run.model, &run.notes);
}
