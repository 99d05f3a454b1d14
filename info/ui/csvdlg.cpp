// The CSV options dialog; the list moves are CCsvChoice's, the dialog shows them.
#include "info/ui/csvdlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QMessageBox>
#include <QVBoxLayout>

#include "info/csvexport.h"
#include "resources/messages.h"

namespace {

// Lets the user pick CSV columns by moving them between two lists, and set the title line, the
// year form, the subfolder mode and the file name. The state of the lists lives in m_choice and
// the widgets are redrawn from it: a button or a double click runs Move, which changes m_choice
// and calls ShowChoice. A row selected by the user goes the other way, into m_choice, except while
// m_bShowing is set. On OK, accept checks the input and copies it into m_values.
QString Text(const char* text)
{
    return QString::fromUtf8(text);
}

QListWidget* MakeList(const char* label, QGridLayout* layout, int column, QWidget* parent)
{
    auto* title = new QLabel(Text(label), parent);
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    title->setBuddy(list);
    // Tall and wide enough for every column without scrolling.
    int widest = 0;
    // Measures the whole column table and not the list's items: the list is still empty here, and
    // any column may later move into it. Both lists thus get the same minimum width.
    for (const tabCSVCOLUMN& column : kCsvColumnTable)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(Text(column.listText)));
    const int bar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    list->setMinimumWidth(widest + bar + 2 * list->frameWidth() + list->fontMetrics().averageCharWidth() * 2);
    list->setMinimumHeight(list->fontMetrics().height() * 15);
    layout->addWidget(title, 0, column);
    layout->addWidget(list, 1, column);
    return list;
}

void FillList(QListWidget* list, const std::vector<int>& numbers, int selected)
{
    list->clear();
    for (const int number : numbers)
        list->addItem(Text(kCsvColumnTable[number - 1].listText));
    // A negative selection means no row is selected.
    if (selected >= 0)
        list->setCurrentRow(selected);
}

}  // namespace

CCsvDlg::CCsvDlg(const tagCSVDLGVALUES& values, QWidget* parent) : QDialog(parent), m_values(values), m_choice(values.columns)
{
    setWindowTitle(Text(kTextCsvTitle));
    m_pTitle = new QCheckBox(Text(kTextCsvTitleLine), this);
    m_pYear4 = new QCheckBox(Text(kTextCsvYear4), this);
    m_pSub = new QComboBox(this);
    for (const char* mode : kTextCsvSubModes)
        m_pSub->addItem(Text(mode));
    m_pName = new QLineEdit(QString::fromStdString(values.name), this);
    auto* form = new QFormLayout;
    form->addRow(m_pTitle);
    form->addRow(m_pYear4);
    form->addRow(Text(kTextCsvSub), m_pSub);
    form->addRow(Text(kTextCsvName), m_pName);

    auto* lists = new QGridLayout;
    m_pAvailable = MakeList(kTextCsvAvailable, lists, 0, this);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    int index = 0;
    // The order here fixes the indexes used below and in ShowChoice: 0 and 1 move columns to the
    // chosen list, 2 and 3 bring them back.
    for (const char* text : {">", ">>", "<", "<<"}) {
        m_buttons[index] = new QPushButton(Text(text), this);
        // Push buttons in a dialog are auto-default otherwise, and Enter could then move a column
        // instead of pressing OK.
        m_buttons[index]->setAutoDefault(false);
        moves->addWidget(m_buttons[index++]);
    }
    moves->addStretch(1);
    lists->addLayout(moves, 1, 1);
    m_pChosen = MakeList(kTextCsvChosen, lists, 2, this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Text(kTextOk));
    buttons->button(QDialogButtonBox::Cancel)->setText(Text(kTextCancel));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(lists, 1);
    layout->addWidget(buttons);

    m_pTitle->setChecked(values.title);
    m_pYear4->setChecked(values.year4);
    // Brings a value out of range back to one of the three modes: 7 becomes 2 and -1 becomes 0.
    m_pSub->setCurrentIndex(std::clamp(values.sub, 0, 2));
    // Set by hand once, because the signal that keeps it up to date is connected only further
    // down.
    m_pName->setEnabled(m_pSub->currentIndex() == kCsvSubPerFolder);
    ShowChoice();

    connect(m_pSub, &QComboBox::currentIndexChanged, this,
            [this](int mode) { m_pName->setEnabled(mode == kCsvSubPerFolder); });
    connect(m_buttons[0], &QPushButton::clicked, this, [this] { Move(&CCsvChoice::MoveSelected); });
    connect(m_buttons[1], &QPushButton::clicked, this, [this] { Move(&CCsvChoice::MoveAll); });
    connect(m_buttons[2], &QPushButton::clicked, this, [this] { Move(&CCsvChoice::ReturnSelected); });
    connect(m_buttons[3], &QPushButton::clicked, this, [this] { Move(&CCsvChoice::ReturnAll); });
    connect(m_pAvailable, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_bShowing)
            m_choice.SelectAvailable(row);
    });
    connect(m_pChosen, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_bShowing)
            m_choice.SelectChosen(row);
    });
    // A double click moves the column across, as its button would.
    connect(m_pAvailable, &QListWidget::itemDoubleClicked, this, [this] { Move(&CCsvChoice::MoveSelected); });
    connect(m_pChosen, &QListWidget::itemDoubleClicked, this, [this] { Move(&CCsvChoice::ReturnSelected); });
    // Goes to this class's accept, which can refuse and keep the dialog open; Cancel has nothing
    // to check.
    connect(buttons, &QDialogButtonBox::accepted, this, &CCsvDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CCsvDlg::ShowChoice()
{
    // Clearing and refilling a list changes its current row and emits currentRowChanged. Without
    // the flag those signals would overwrite the selection in m_choice while it is being shown.
    m_bShowing = true;
    FillList(m_pAvailable, m_choice.GetAvailable(), m_choice.GetAvailableSelection());
    FillList(m_pChosen, m_choice.GetChosen(), m_choice.GetChosenSelection());
    m_bShowing = false;
    const bool available = !m_choice.GetAvailable().empty();
    const bool chosen = !m_choice.GetChosen().empty();
    m_buttons[0]->setEnabled(available);
    m_buttons[1]->setEnabled(available);
    m_buttons[2]->setEnabled(chosen);
    m_buttons[3]->setEnabled(chosen);
}

// Takes the move as a member pointer, so that no change of m_choice made by a button or double
// click goes without a redraw.
void CCsvDlg::Move(void (CCsvChoice::*move)())
{
    (m_choice.*move)();
    ShowChoice();
}

void CCsvDlg::accept()
{
    // Without a column every file would give an empty line.
    if (m_choice.GetChosen().empty()) {
        QMessageBox::warning(this, windowTitle(), Text(kTextCsvNoColumns));
        m_pAvailable->setFocus();
        return;
    }
    m_values.title = m_pTitle->isChecked();
    m_values.year4 = m_pYear4->isChecked();
    m_values.sub = m_pSub->currentIndex();
    // A name of blanks alone becomes empty here and gets the default name below, but only in the
    // per-folder mode.
    m_values.name = m_pName->text().trimmed().toStdString();
    if (m_values.sub == kCsvSubPerFolder && m_values.name.empty())
        m_values.name = kDefaultCsvName;
    // The name is joined to every folder of the tree, where a path would write elsewhere.
    if (m_values.sub == kCsvSubPerFolder && !IsPlainFileName(m_values.name)) {
        QMessageBox::warning(this, windowTitle(), Text(kTextCsvBadName));
        // The dialog stays open with the name field focused, and the columns are not yet copied.
        m_pName->setFocus();
        return;
    }
    m_values.columns = m_choice.GetChosen();
    // The base class closes the dialog with the accepted result; without the qualifier this would
    // call itself again.
    QDialog::accept();
}
