// The print dialog of drawings.
#include "display/ui/printoptdlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "resources/messages.h"

// Builds the print dialog of drawings and reads the choices back out of it. The constructor fills
// the controls from a tagPRINTOPTVALUES and stacks them above the printer group that the base
// class makes. GetValues turns the state of the same controls into a new tagPRINTOPTVALUES. The
// printer is not part of these values: the base class works on it directly.
CPrintOptDlg::CPrintOptDlg(QPrinter& printer, const tagPRINTOPTVALUES& values, QWidget* parent)
    : CPrintBaseDlg(printer, parent), m_nSelected(values.selectedCount)
{
    setWindowTitle(QString::fromUtf8(kTextPrintTitle));
    auto* range = new QGroupBox(QString::fromUtf8(kTextPrintRangeGroup), this);
    auto* rangeLayout = new QVBoxLayout(range);
    const char* const rangeTexts[] = {kTextPrintRangeAll, kTextPrintRangeCurrent, kTextPrintRangeSelected};
    for (int i = 0; i < 3; ++i) {
        // Radio buttons with one parent exclude each other, so the range and colour choices need a
        // group box each; under one parent, choosing a colour would clear the range.
        m_pRange[i] = new QRadioButton(QString::fromUtf8(rangeTexts[i]), range);
        m_pRange[i]->setObjectName(QStringLiteral("range%1").arg(i));
        rangeLayout->addWidget(m_pRange[i]);
    }
    m_pRange[2]->setEnabled(values.selectedCount > 0);
    // Range 2 with selectedCount 0 becomes 1, since its button is disabled; with 3 selected it
    // stays 2. A range of -1 is clamped to 0.
    const int chosen = values.range == 2 && values.selectedCount == 0 ? 1 : std::clamp(values.range, 0, 2);
    m_pRange[chosen]->setChecked(true);

    auto* colour = new QGroupBox(QString::fromUtf8(kTextPrintColourGroup), this);
    auto* colourLayout = new QVBoxLayout(colour);
    m_pMono = new QRadioButton(QString::fromUtf8(kTextPrintMono), colour);
    m_pMono->setObjectName(QStringLiteral("mono"));
    m_pColour = new QRadioButton(QString::fromUtf8(kTextPrintColour), colour);
    m_pColour->setObjectName(QStringLiteral("colour"));
    colourLayout->addWidget(m_pMono);
    colourLayout->addWidget(m_pColour);
    (values.bColour ? m_pColour : m_pMono)->setChecked(true);

    m_pPrintDate = new QCheckBox(QString::fromUtf8(kTextPrintDate), this);
    m_pPrintDate->setObjectName(QStringLiteral("printDate"));
    m_pPrintDate->setChecked(values.bPrintDate);
    m_pFileDate = new QCheckBox(QString::fromUtf8(kTextPrintFileDate), this);
    m_pFileDate->setObjectName(QStringLiteral("fileDate"));
    m_pFileDate->setChecked(values.bFileDate);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* groups = new QHBoxLayout;
    groups->addWidget(range);
    groups->addWidget(colour);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(m_pPrintDate);
    layout->addWidget(m_pFileDate);
    layout->addWidget(CreatePrinterGroup());
    layout->addWidget(buttons);
}

tagPRINTOPTVALUES CPrintOptDlg::GetValues() const
{
    // Starts from the struct's defaults, so range stays 1 if no range button is checked.
    tagPRINTOPTVALUES values;
    for (int i = 0; i < 3; ++i)
        if (m_pRange[i]->isChecked())
            values.range = i;
    values.bPrintDate = m_pPrintDate->isChecked();
    values.bFileDate = m_pFileDate->isChecked();
    values.bColour = m_pColour->isChecked();
    // Handed back as it came in, so that the result can open the dialog again with range 2 enabled
    // or disabled as before.
    values.selectedCount = m_nSelected;
    return values;
}
