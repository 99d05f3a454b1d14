// The print dialog of drawings: the print date, the range (all pages, the page on screen, the
// selected drawings), the file date, monochrome or colour, and the printer part.
#pragma once

#include "display/ui/printbasedlg.h"

class QCheckBox;
class QRadioButton;

struct tagPRINTOPTVALUES {
    int range = 1;           // 0 all pages, 1 the current page, 2 the selected drawings
    bool bPrintDate = true;
    bool bFileDate = false;
    bool bColour = false;
    int selectedCount = 0;   // the selected drawings; none disables range 2
};

class CPrintOptDlg final : public CPrintBaseDlg {
    Q_OBJECT
public:
    // A range 2 with nothing selected becomes 1.
    CPrintOptDlg(QPrinter& printer, const tagPRINTOPTVALUES& values, QWidget* parent);

    tagPRINTOPTVALUES GetValues() const;

private:
    QCheckBox* m_pPrintDate = nullptr;
    QCheckBox* m_pFileDate = nullptr;
    QRadioButton* m_pRange[3] = {};
    QRadioButton* m_pMono = nullptr;
    QRadioButton* m_pColour = nullptr;
    int m_nSelected = 0;
};
