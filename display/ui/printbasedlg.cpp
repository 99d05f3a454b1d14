// The printer group of the print dialogs.
#include "display/ui/printbasedlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "display/printpaper.h"
#include "display/ui/printpages.h"
#include "resources/messages.h"

// Shows and changes the printer through the caller's own QPrinter, so a choice made in the group
// takes effect there at once. CreatePrinterGroup builds the controls, whose handlers write to the
// printer, and RefreshPrinter reads the printer back into them. The free functions need no dialog:
// they find the paper code of a printer's page size and apply a given printer name, paper and
// orientation.
CPrintBaseDlg::CPrintBaseDlg(QPrinter& printer, QWidget* parent) : QDialog(parent), m_printer(printer) {}

QGroupBox* CPrintBaseDlg::CreatePrinterGroup()
{
    auto* group = new QGroupBox(QString::fromUtf8(kTextPrinterGroup), this);
    m_pName = new QLabel(group);
    m_pName->setObjectName(QStringLiteral("printerName"));
    m_pPaper = new QLabel(group);
    m_pPaper->setObjectName(QStringLiteral("paperName"));
    m_pPortrait = new QRadioButton(QString::fromUtf8(kTextPrintPortrait), group);
    m_pPortrait->setObjectName(QStringLiteral("portrait"));
    m_pLandscape = new QRadioButton(QString::fromUtf8(kTextPrintLandscape), group);
    m_pLandscape->setObjectName(QStringLiteral("landscape"));
    auto* setup = new QPushButton(QString::fromUtf8(kTextPrinterSetup), group);
    setup->setObjectName(QStringLiteral("printerSetup"));
    // clicked is not emitted by setChecked, so RefreshPrinter can set the buttons without writing
    // the orientation back to the printer.
    connect(m_pPortrait, &QRadioButton::clicked, this, [this] { SetDefaultOrientation(m_printer, 1); });
    connect(m_pLandscape, &QRadioButton::clicked, this, [this] { SetDefaultOrientation(m_printer, 2); });
    connect(setup, &QPushButton::clicked, this, [this] {
        if (RunPrinterDialog())
            RefreshPrinter();
    });
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(m_pPortrait);
    orientation->addWidget(m_pLandscape);
    orientation->addStretch();
    orientation->addWidget(setup);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(m_pName);
    layout->addWidget(m_pPaper);
    layout->addLayout(orientation);
    // Must come after all four widgets exist, since RefreshPrinter tests only the name label
    // before using the others.
    RefreshPrinter();
    return group;
}

bool CPrintBaseDlg::RunPrinterDialog()
{
    QPrintDialog dialog(&m_printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialog.exec() == QDialog::Accepted;
}

QString CPrintBaseDlg::GetPrinterText() const
{
    // Output to a PDF file is shown by its file name in place of a printer name.
    if (m_printer.outputFormat() == QPrinter::PdfFormat)
        return QString::fromUtf8(kTextPrintToFile) + QStringLiteral(": ") + m_printer.outputFileName();
    return m_printer.printerName();
}

void CPrintBaseDlg::RefreshPrinter()
{
    if (!m_pName)
        return;
    m_pName->setText(GetPrinterText());
    m_pPaper->setText(m_printer.pageLayout().pageSize().name());
    const bool portrait = m_printer.pageLayout().orientation() == QPageLayout::Portrait;
    // The buttons share a parent and so exclude each other: Qt ignores clearing the checked one,
    // and checking the other makes the switch.
    m_pPortrait->setChecked(portrait);
    m_pLandscape->setChecked(!portrait);
}

int GetPrinterPaperCode(const QPrinter& printer)
{
    // The page size does not turn with the orientation, so A4 is looked up as 210 x 297 in
    // landscape too.
    const QSizeF size = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
    const tabPRINTPAPER* paper = FindPrintPaperBySize(size.width(), size.height());
    return paper ? paper->code : -1;
}

bool SelectPrinter(QPrinter& printer, const QString& name, int paper, int orientation)
{
    // Tested before anything is set, so a false return leaves the printer unchanged.
    if (QPrinterInfo::printerInfo(name).isNull())
        return false;
    printer.setPrinterName(name);
    // A code of zero or less, such as the -1 of GetPrinterPaperCode, or one without a row keeps
    // the printer's current paper, and the call still succeeds.
    if (const tabPRINTPAPER* row = paper > 0 ? FindPrintPaperByCode(paper) : nullptr)
        printer.setPageSize(GetPaperPageSize(*row));
    SetDefaultOrientation(printer, orientation);
    return true;
}

void SetDefaultOrientation(QPrinter& printer, int orientation)
{
    // 1 is portrait and 2 landscape; another value, such as 0, keeps the current orientation.
    if (orientation == 1 || orientation == 2)
        printer.setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}
