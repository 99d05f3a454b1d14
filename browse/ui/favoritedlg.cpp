// The rules of each button are those of folderlists.h; the dialog refills its list after each.
#include "browse/ui/favoritedlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "browse/ui/folderitem.h"
#include "resources/messages.h"

// Lets the user edit a list of favourite folders and perhaps pick one. Each button handler passes
// the vector and the selected row to a shared list function, then hands the row that function
// returns to Refill, which rebuilds the widget from the vector. Row numbers therefore double as
// vector indexes, and every change has to end in Refill to keep it so. Edits stay in the dialog's
// own vector until the caller fetches it.
CFavoriteDlg::CFavoriteDlg(std::vector<std::string> favorites, tagDISPLAYPAIRS pairs, QWidget* parent)
    : QDialog(parent), m_vecFavorites(std::move(favorites)), m_pairs(std::move(pairs))
{
    setWindowTitle(QString::fromUtf8(kTextFavoritesTitle));
    m_pList = new QListWidget(this);
    m_pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* label = new QLabel(QString::fromUtf8(kTextFavoritesFolders), this);
    label->setBuddy(m_pList);
    m_pRemove = new QPushButton(QString::fromUtf8(kTextFavoritesRemove), this);
    m_pUp = new QPushButton(QString::fromUtf8(kTextFavoritesUp), this);
    m_pDown = new QPushButton(QString::fromUtf8(kTextFavoritesDown), this);
    m_pSort = new QPushButton(QString::fromUtf8(kTextFavoritesSort), this);
    auto* close = new QPushButton(QString::fromUtf8(kTextFavoritesClose), this);
    close->setDefault(true);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_pRemove, m_pUp, m_pDown, m_pSort})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* left = new QVBoxLayout;
    left->addWidget(label);
    left->addWidget(m_pList, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    connect(m_pRemove, &QPushButton::clicked, this, &CFavoriteDlg::OnRemove);
    connect(m_pUp, &QPushButton::clicked, this, [this] { OnMove(-1); });
    connect(m_pDown, &QPushButton::clicked, this, [this] { OnMove(+1); });
    connect(m_pSort, &QPushButton::clicked, this, &CFavoriteDlg::OnSort);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pList, &QListWidget::currentRowChanged, this, &CFavoriteDlg::UpdateButtons);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, &CFavoriteDlg::OnChosen);
    Refill(m_vecFavorites.empty() ? -1 : 0);
}

// The rows show the display form of each path, while the vector keeps the real one, so paths must
// be taken from the vector and not from the item texts.
void CFavoriteDlg::Refill(int select)
{
    m_pList->clear();
    for (const std::string& favorite : m_vecFavorites)
        m_pList->addItem(FromBytes(DisplayPath(favorite, m_pairs)));
    m_pList->setCurrentRow(select);
    // Selecting row -1 in a freshly cleared list changes nothing and sends no signal, so the
    // buttons are set here explicitly.
    UpdateButtons();
}

void CFavoriteDlg::UpdateButtons()
{
    const tagFAVORITEBUTTONS buttons = GetFavoriteButtons(static_cast<int>(m_vecFavorites.size()), m_pList->currentRow());
    m_pRemove->setEnabled(buttons.bRemove);
    m_pUp->setEnabled(buttons.bUp);
    m_pDown->setEnabled(buttons.bDown);
    m_pSort->setEnabled(buttons.bSort);
}

void CFavoriteDlg::OnRemove()
{
    Refill(RemoveFolderEntry(m_vecFavorites, m_pList->currentRow()));
}

void CFavoriteDlg::OnMove(int step)
{
    Refill(MoveFolderEntry(m_vecFavorites, m_pList->currentRow(), step));
}

void CFavoriteDlg::OnSort()
{
    Refill(SortFolderEntries(m_vecFavorites));
}

// The Close button accepts the dialog too, so only the index tells a choice from a plain close. It
// counts in the list as edited, the one GetFavorites returns.
void CFavoriteDlg::OnChosen()
{
    m_nChosen = m_pList->currentRow();
    accept();
}
