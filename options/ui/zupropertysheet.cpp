// The sheet's frame: tabs above, the two buttons below at the right.
#include "options/ui/zupropertysheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "resources/messages.h"

// Holds the pages in tabs and passes one set of values through them in the order they were added.
// Pages must be added before ReadValues, or they miss the values. OK and Cancel just close the
// dialog; nothing is collected until GetValues is called.
CZuPropertySheet::CZuPropertySheet(const QString& title, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(title);
    m_pTabs = new QTabWidget(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8(kTextOk));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8(kTextCancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CZuPropertySheet::AddPage(CBasePropertyPage* page)
{
    m_vecPages.push_back(page);
    // addTab() makes the page a child within the sheet, which deletes it; m_vecPages merely points
    // to it.
    m_pTabs->addTab(page, page->GetTitle());
}

void CZuPropertySheet::ReadValues(const tagOPTIONVALUES& values)
{
    for (CBasePropertyPage* page : m_vecPages)
        page->ReadValues(values);
}

// The pages write into one copy, so a field that no page writes keeps the caller's value.
tagOPTIONVALUES CZuPropertySheet::GetValues(tagOPTIONVALUES values) const
{
    for (const CBasePropertyPage* page : m_vecPages)
        page->WriteValues(values);
    return values;
}
