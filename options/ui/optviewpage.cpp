// The view page: six look families, the colour styles of the last one, the large buttons.
#include "options/ui/optviewpage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "resources/messages.h"

// Shows the look as a family button plus a colour style, which is enabled for the last family
// alone. A change to either control runs OnLookControlChanged, which emits lookChosen at once,
// while ReadValues sets m_bReading so that filling the controls announces nothing. WriteValues
// reads the controls directly and does not depend on the signal.
COptViewPage::COptViewPage(QWidget* parent) : CBasePropertyPage(QString::fromUtf8(kTextViewPage), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* look = new QGroupBox(QString::fromUtf8(kTextGroupLook), this);
    auto* grid = new QGridLayout(look);
    m_pFamily = new QButtonGroup(look);
    int id = 0;
    for (const char* text : kTextLookFamilies) {
        auto* radio = new QRadioButton(QString::fromUtf8(text), look);
        // Two columns, filled downwards, as the families were ordered.
        grid->addWidget(radio, id % 3, id / 3);
        // The id goes up after the grid position was taken from it: family 4 sits in row 1, column
        // 1.
        m_pFamily->addButton(radio, id++);
    }
    auto* styleRow = new QHBoxLayout;
    auto* styleLabel = new QLabel(QString::fromUtf8(kTextColourStyle), look);
    m_pColourStyle = new QComboBox(look);
    for (const char* style : kTextColourStyles)
        m_pColourStyle->addItem(QString::fromUtf8(style));
    styleLabel->setBuddy(m_pColourStyle);
    styleRow->addStretch(1);
    styleRow->addWidget(styleLabel);
    styleRow->addWidget(m_pColourStyle);
    grid->addLayout(styleRow, 3, 0, 1, 2);
    layout->addWidget(look);

    m_pLargeIcon = new QCheckBox(QString::fromUtf8(kTextLargeIcon), this);
    layout->addWidget(m_pLargeIcon);
    layout->addStretch(1);

    connect(m_pFamily, &QButtonGroup::idClicked, this, &COptViewPage::OnLookControlChanged);
    // Connected after the items were added, because the first item added to an empty combo box
    // changes its current index.
    connect(m_pColourStyle, &QComboBox::currentIndexChanged, this, &COptViewPage::OnLookControlChanged);
}

void COptViewPage::ReadValues(const tagOPTIONVALUES& values)
{
    m_bReading = true;
    m_pFamily->button(values.lookFamily)->setChecked(true);
    m_pColourStyle->setCurrentIndex(values.colourStyle);
    // Set here as well, because OnLookControlChanged returns early while m_bReading is set.
    m_pColourStyle->setEnabled(values.lookFamily == kLookFamilies - 1);
    m_pLargeIcon->setChecked(values.largeIcon);
    m_bReading = false;
}

void COptViewPage::WriteValues(tagOPTIONVALUES& values) const
{
    // An id or index of -1, meaning no choice, becomes 0.
    values.lookFamily = std::max(0, m_pFamily->checkedId());
    values.colourStyle = std::max(0, m_pColourStyle->currentIndex());
    values.largeIcon = m_pLargeIcon->isChecked();
}

void COptViewPage::OnLookControlChanged()
{
    if (m_bReading)
        return;
    const int family = std::max(0, m_pFamily->checkedId());
    m_pColourStyle->setEnabled(family == kLookFamilies - 1);
    emit lookChosen(LookFromControls(family, m_pColourStyle->currentIndex()));
}
