// The pan page: one radio group on a white page.
#include "options/ui/optpanpage.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "resources/messages.h"

// Offers the two pan choices as radio buttons whose group ids, 0 and 1 in the order of the text
// list, are the values kept in touchPan. ReadValues checks the matching button and WriteValues
// turns the checked id back into the number.
COptPanPage::COptPanPage(int inputKind, QWidget* parent) : CBasePropertyPage(QString::fromUtf8(kTextPanPage), parent)
{
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    auto* function = new QGroupBox(QString::fromUtf8(kTextGroupPanFunction), this);
    auto* group = new QVBoxLayout(function);
    m_pPan = new QButtonGroup(function);
    int id = 0;
    for (const char* text : {kTextPanLikeMouse, kTextPanBoth}) {
        auto* radio = new QRadioButton(QString::fromUtf8(text), function);
        // A disabled button can still be checked from code, so a stored 0 or 1 passes through
        // unchanged when inputKind is not 2.
        radio->setEnabled(inputKind == 2);
        group->addWidget(radio);
        m_pPan->addButton(radio, id++);
    }
    layout->addWidget(function);
    layout->addStretch(1);
}

void COptPanPage::ReadValues(const tagOPTIONVALUES& values)
{
    m_pPan->button(values.touchPan != 0 ? 1 : 0)->setChecked(true);
}

void COptPanPage::WriteValues(tagOPTIONVALUES& values) const
{
    // With no button checked, checkedId() is -1, which is stored as 0.
    values.touchPan = m_pPan->checkedId() == 1 ? 1 : 0;
}
