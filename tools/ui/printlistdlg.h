// The list print dialog: the eight items with their checks and widths, the font and its size,
// the sub-folders, the print date, "all to default", and the printer part.
#pragma once

#include <array>

#include "app/viewersettings.h"
#include "display/ui/printbasedlg.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

struct tagPRINTLISTVALUES {
    std::array<tagPRINTLISTITEM, kPrintListItemCount> items = tagVIEWERSETTINGS{}.printListItems;
    bool bSubFolders = false;
    bool bPrintDate = true;
    bool bGothic = true;
    int fontSize = 12;
};

class CPrintListDlg final : public CPrintBaseDlg {
    Q_OBJECT
public:
    CPrintListDlg(QPrinter& printer, const tagPRINTLISTVALUES& values, QWidget* parent);

    tagPRINTLISTVALUES GetValues() const;
    void SetValues(const tagPRINTLISTVALUES& values);
    // "すべてを標準": every item on with its default width (the version's stays), no sub-folders,
    // the date, gothic 12.
    void ResetToDefaults();

    // The font size box is read first: a whole number outside 8 to 28 beeps, puts the focus
    // back into the box and keeps the dialog open.
    void accept() override;

private:
    std::array<QCheckBox*, kPrintListItemCount> m_pChecks{};  // the name (1) has none
    std::array<QSpinBox*, kPrintListItemCount> m_pWidths{};    // modified and attributes have none
    QCheckBox* m_pSubFolders = nullptr;
    QCheckBox* m_pPrintDate = nullptr;
    QRadioButton* m_pMincho = nullptr;
    QRadioButton* m_pGothic = nullptr;
    QComboBox* m_pSize = nullptr;
    int m_nFontSize = 12;
};
