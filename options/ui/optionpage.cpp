// The option page's controls in two columns of groups; it reacts to nothing while open.
#include "options/ui/optionpage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "resources/messages.h"

namespace {

// The option page's controls are created in the constructor, filled by ReadValues and read out by
// WriteValues. Each radio pair uses its button ids as the stored value, 0 for the first caption
// and 1 for the second, so the order of the captions matters. No signals are connected, so a
// change stays in the controls until WriteValues is called. WriteValues sets only this page's
// fields and leaves the rest of the record as it was.
QString Text(const char* text)
{
    return QString::fromUtf8(text);
}

QGroupBox* MakeGroup(const char* title, QWidget* parent)
{
    auto* group = new QGroupBox(Text(title), parent);
    // Constructing the layout with the group as parent installs it there, so layout() finds it
    // later and the group owns it.
    new QVBoxLayout(group);
    return group;
}

// Two radio buttons with the ids 0 and 1 in a group box.
QButtonGroup* MakeRadioPair(QGroupBox* box, const char* first, const char* second)
{
    // The button group is not visible; it makes the two buttons exclusive and holds their ids.
    auto* buttons = new QButtonGroup(box);
    int id = 0;
    for (const char* text : {first, second}) {
        auto* radio = new QRadioButton(Text(text), box);
        box->layout()->addWidget(radio);
        // The id is passed explicitly because QButtonGroup would otherwise assign negative ones.
        buttons->addButton(radio, id++);
    }
    return buttons;
}

}  // namespace

COptionPage::COptionPage(QWidget* parent) : CBasePropertyPage(Text(kTextOptionPage), parent)
{
    auto* layout = new QGridLayout(this);

    QGroupBox* kind = MakeGroup(kTextGroupFileKind, this);
    m_pAutoType = new QCheckBox(Text(kTextAutoType), kind);
    kind->layout()->addWidget(m_pAutoType);

    QGroupBox* attributes = MakeGroup(kTextGroupAttributes, this);
    m_pViewHide = new QCheckBox(Text(kTextViewHide), attributes);
    attributes->layout()->addWidget(m_pViewHide);

    QGroupBox* order = MakeGroup(kTextGroupAttrOrder, this);
    m_pAttr = MakeRadioPair(order, kTextAttrBefore, kTextAttrAfter);

    QGroupBox* titleBar = MakeGroup(kTextGroupTitleBar, this);
    auto* memoRow = new QHBoxLayout;
    auto* memoLabel = new QLabel(Text(kTextMemo), titleBar);
    m_pMemo = new QComboBox(titleBar);
    for (const char* choice : kTextMemoChoices)
        m_pMemo->addItem(Text(choice));
    // A shortcut key in the label's text moves the focus to the combo box.
    memoLabel->setBuddy(m_pMemo);
    memoRow->addWidget(memoLabel);
    memoRow->addWidget(m_pMemo, 1);
    // QLayout itself has no addLayout, so the cast is needed; it holds because MakeGroup always
    // installs a QVBoxLayout.
    static_cast<QVBoxLayout*>(titleBar->layout())->addLayout(memoRow);

    QGroupBox* back = MakeGroup(kTextGroupBackground, this);
    m_pBack = MakeRadioPair(back, kTextBlack, kTextWhite);
    QGroupBox* area = MakeGroup(kTextGroupArea, this);
    m_pArea = MakeRadioPair(area, kTextAreaPaper, kTextAreaContent);
    QGroupBox* layers = MakeGroup(kTextGroupLayers, this);
    m_pLayer = MakeRadioPair(layers, kTextLayersVisible, kTextLayersAll);

    layout->addWidget(kind, 0, 0);
    layout->addWidget(attributes, 1, 0);
    layout->addWidget(order, 2, 0);
    layout->addWidget(titleBar, 3, 0);
    layout->addWidget(back, 0, 1);
    // Spanning rows 1 and 2 lets three groups on the right fill the height of four on the left.
    layout->addWidget(area, 1, 1, 2, 1);
    layout->addWidget(layers, 3, 1);
}

void COptionPage::ReadValues(const tagOPTIONVALUES& values)
{
    m_pAutoType->setChecked(values.autoType);
    m_pViewHide->setChecked(values.viewHide);
    // Reducing the value to 0 or 1 matters, since button() returns null for an id the group does
    // not have.
    m_pAttr->button(values.viewAttr != 0 ? 1 : 0)->setChecked(true);
    // The captions must stand in the order of kMemoChoices, because only the position is passed
    // on.
    m_pMemo->setCurrentIndex(values.memoIndex);
    m_pBack->button(values.backWhite ? 1 : 0)->setChecked(true);
    m_pArea->button(values.viewArea != 0 ? 1 : 0)->setChecked(true);
    m_pLayer->button(values.viewLayer != 0 ? 1 : 0)->setChecked(true);
}

void COptionPage::WriteValues(tagOPTIONVALUES& values) const
{
    values.autoType = m_pAutoType->isChecked();
    values.viewHide = m_pViewHide->isChecked();
    // checkedId is -1 when no button is checked, which is stored as 0.
    values.viewAttr = m_pAttr->checkedId() == 1 ? 1 : 0;
    // An empty selection gives index -1, raised here to the first choice.
    values.memoIndex = std::max(0, m_pMemo->currentIndex());
    values.backWhite = m_pBack->checkedId() == 1;
    values.viewArea = m_pArea->checkedId() == 1 ? 1 : 0;
    values.viewLayer = m_pLayer->checkedId() == 1 ? 1 : 0;
}
