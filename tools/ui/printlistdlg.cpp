// The list print dialog.
#include "tools/ui/printlistdlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "resources/messages.h"
#include "tools/listfontsize.h"

namespace {

// A row has either a range for a spin box or a fixed text; a non-null fixed decides which, and low
// and high are then not read.
struct tabLISTITEMROW {
    const char* text;
    int low;   // the width's range; 0 for a fixed width shown as text
    int high;
    const char* fixed;
};

// The order is a contract: the row's index is also the index into m_pChecks, m_pWidths and the
// items of tagPRINTLISTVALUES, and the row of the grid.
constexpr tabLISTITEMROW kItemRows[kPrintListItemCount] = {
    {kTextListSerial, 2, 5, nullptr},       {kTextListName, 12, 256, nullptr},
    {kTextListSize, 7, 10, nullptr},        {kTextListModified, 0, 0, kTextListModifiedWidth},
    {kTextListAttributes, 0, 0, kTextListAttributesWidth}, {kTextListVersion, 1, 8, nullptr},
    {kTextListInfo1, 1, 256, nullptr},      {kTextListInfo2, 1, 256, nullptr},
};
// The name cannot be switched off, so its row gets a plain label where the others get a check box.
constexpr size_t kNameItem = 1;
constexpr int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 26, 28};

}  // namespace

CPrintListDlg::CPrintListDlg(QPrinter& printer, const tagPRINTLISTVALUES& values, QWidget* parent)
    : CPrintBaseDlg(printer, parent)
{
    setWindowTitle(QString::fromUtf8(kTextPrintListTitle));
    auto* grid = new QGridLayout;
    for (size_t i = 0; i < kPrintListItemCount; ++i) {
        const tabLISTITEMROW& row = kItemRows[i];
        const int r = static_cast<int>(i);
        if (i == kNameItem) {
            grid->addWidget(new QLabel(QString::fromUtf8(row.text), this), r, 0);
        } else {
            m_pChecks[i] = new QCheckBox(QString::fromUtf8(row.text), this);
            // Object names count from 1 while the arrays count from 0. With the name at index 1
            // there is no "item2", and the two fixed rows leave out "width4" and "width5".
            m_pChecks[i]->setObjectName(QStringLiteral("item%1").arg(r + 1));
            grid->addWidget(m_pChecks[i], r, 0);
        }
        // The text spans the columns of the spin box and its unit. Skipping the rest leaves
        // m_pWidths null for this row, which SetValues and GetValues test for.
        if (row.fixed) {
            grid->addWidget(new QLabel(QString::fromUtf8(row.fixed), this), r, 1, 1, 2);
            continue;
        }
        m_pWidths[i] = new QSpinBox(this);
        m_pWidths[i]->setObjectName(QStringLiteral("width%1").arg(r + 1));
        m_pWidths[i]->setRange(row.low, row.high);
        grid->addWidget(m_pWidths[i], r, 1);
        grid->addWidget(new QLabel(QString::fromUtf8(kTextListChars), this), r, 2);
    }

    auto* font = new QGroupBox(QString::fromUtf8(kTextListFontGroup), this);
    // Both radio buttons have the group box as parent, which makes them exclude each other.
    m_pMincho = new QRadioButton(QString::fromUtf8(kTextListMincho), font);
    m_pMincho->setObjectName(QStringLiteral("mincho"));
    m_pGothic = new QRadioButton(QString::fromUtf8(kTextListGothic), font);
    m_pGothic->setObjectName(QStringLiteral("gothic"));
    m_pSize = new QComboBox(font);
    m_pSize->setObjectName(QStringLiteral("fontSize"));
    // Editable, so that a size missing from the list, such as 13, can be typed; accept checks what
    // was entered.
    m_pSize->setEditable(true);
    for (const int size : kFontSizes)
        m_pSize->addItem(QString::number(size));
    auto* fontLayout = new QVBoxLayout(font);
    fontLayout->addWidget(m_pMincho);
    fontLayout->addWidget(m_pGothic);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(new QLabel(QString::fromUtf8(kTextListFontSize), font));
    sizeRow->addWidget(m_pSize);
    fontLayout->addLayout(sizeRow);

    m_pSubFolders = new QCheckBox(QString::fromUtf8(kTextListSubFolders), this);
    m_pSubFolders->setObjectName(QStringLiteral("subFolders"));
    m_pPrintDate = new QCheckBox(QString::fromUtf8(kTextPrintDate), this);
    m_pPrintDate->setObjectName(QStringLiteral("printDate"));
    auto* reset = new QPushButton(QString::fromUtf8(kTextListDefaults), this);
    reset->setObjectName(QStringLiteral("defaults"));
    connect(reset, &QPushButton::clicked, this, &CPrintListDlg::ResetToDefaults);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPrintListDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* side = new QVBoxLayout;
    side->addWidget(font);
    side->addWidget(m_pSubFolders);
    side->addWidget(m_pPrintDate);
    side->addWidget(reset);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(grid);
    top->addSpacing(12);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(CreatePrinterGroup());
    layout->addWidget(buttons);
    // Has to come after all the widgets exist, since SetValues uses most of them without a null
    // test.
    SetValues(values);
}

// Rows without a check box or spin box are passed over. A spin box clamps to its range, so a name
// width of 300 would show as 256.
void CPrintListDlg::SetValues(const tagPRINTLISTVALUES& values)
{
    for (size_t i = 0; i < kPrintListItemCount; ++i) {
        if (m_pChecks[i])
            m_pChecks[i]->setChecked(values.items[i].flag != 0);
        if (m_pWidths[i])
            m_pWidths[i]->setValue(values.items[i].width);
    }
    m_pSubFolders->setChecked(values.bSubFolders);
    m_pPrintDate->setChecked(values.bPrintDate);
    (values.bGothic ? m_pGothic : m_pMincho)->setChecked(true);
    // The number is kept beside the box because the box's text may be anything while it is edited.
    // GetValues reads this member, not the text.
    m_nFontSize = values.fontSize;
    m_pSize->setCurrentText(QString::number(values.fontSize));
}

// A size typed into the box counts only after accept has taken it; until then the previous size is
// returned.
tagPRINTLISTVALUES CPrintListDlg::GetValues() const
{
    tagPRINTLISTVALUES values;
    for (size_t i = 0; i < kPrintListItemCount; ++i) {
        // The condition is "no check box, or checked", so the name comes back as 1.
        values.items[i].flag = !m_pChecks[i] || m_pChecks[i]->isChecked() ? 1 : 0;
        // Rows without a spin box return the default width from the viewer settings, not the width
        // that was given to SetValues.
        values.items[i].width = m_pWidths[i] ? m_pWidths[i]->value() : tagVIEWERSETTINGS{}.printListItems[i].width;
    }
    values.bSubFolders = m_pSubFolders->isChecked();
    values.bPrintDate = m_pPrintDate->isChecked();
    values.bGothic = m_pGothic->isChecked();
    values.fontSize = m_nFontSize;
    return values;
}

void CPrintListDlg::ResetToDefaults()
{
    // The version keeps its width.
    tagPRINTLISTVALUES values;
    // Index 5 is the version's row in kItemRows. Its width must be read before SetValues writes to
    // the spin boxes.
    values.items[5].width = m_pWidths[5]->value();
    SetValues(values);
}

void CPrintListDlg::accept()
{
    // Starts as the current size and is stored back only when the entry is taken, so a refused one
    // leaves m_nFontSize alone.
    int size = m_nFontSize;
    switch (ReadListFontSize(m_pSize->currentText().toStdString(), size)) {
    case EFontSizeEntry::Refused:
        QApplication::beep();
        m_pSize->setFocus();
        return;
    case EFontSizeEntry::Taken:
        m_nFontSize = size;
        break;
    // The dialog still closes, and GetValues goes on returning the size held before.
    case EFontSizeEntry::Kept:
        break;
    }
    QDialog::accept();
}
