// The file kind dialog: a multiple-selection list of the kinds, the custom extension box, the
// selection buttons and the group menu (resource 195).
#include "app/ui/fileextdlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include "base/asciitext.h"
#include "resources/menus.h"
#include "resources/messages.h"

namespace {

// Lets the user pick either several kinds from a list or one custom extension, and keeps the
// outcome in m_values. The constructor fills the widgets from the values it is given, and the
// buttons and the group menu then change widgets only. accept() reads the widgets back and
// replaces m_values once CanAcceptKindDialog agrees, so GetValues() returns the starting values
// until then. Row numbers tie everything together: a list row is the index of its kind in the
// table and of its flag in the selection vector.
constexpr int kKindGroupMenu = 195;

QString Text(const char* text)
{
    return QString::fromUtf8(text);
}

// Drops one leading dot and raises the rest to capitals, so ".jpg" and "jpg" both show as "JPG".
// The test for empty comes first because an empty string has no first character to compare.
QString UpperExtension(const std::string& extension)
{
    std::string text = !extension.empty() && extension[0] == '.' ? extension.substr(1) : extension;
    for (char& c : text)
        c = UpperAscii(c);
    return QString::fromStdString(text);
}

}  // namespace

CFileExtDlg::CFileExtDlg(const tagKINDDLGVALUES& values, const CKindTable& kinds, QWidget* parent)
    : QDialog(parent), m_values(values)
{
    setWindowTitle(Text(kTextKindTitle));
    auto* label = new QLabel(Text(kTextKindList), this);
    m_pList = new QListWidget(this);
    m_pList->setSelectionMode(QAbstractItemView::MultiSelection);
    label->setBuddy(m_pList);
    for (int row = 0; row < kinds.GetKindCount(); ++row) {
        m_pList->addItem(UpperExtension(kinds.GetRows()[static_cast<size_t>(row)].extension));
        // The saved selection may be shorter than the kind table: with 3 flags and 5 kinds, rows 3
        // and 4 start unselected instead of reading past the end.
        m_pList->item(row)->setSelected(row < static_cast<int>(values.selection.size()) && values.selection[static_cast<size_t>(row)]);
    }
    // Room for about twelve rows, measured on the first one, so the list has to be filled before
    // this.
    m_pList->setMinimumHeight(m_pList->sizeHintForRow(0) * 12);
    m_pList->setMinimumWidth(m_pList->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMM")));

    m_pCustom = new QCheckBox(Text(kTextKindCustom), this);
    m_pCustom->setChecked(values.custom);
    m_pExtension = new QComboBox(this);
    m_pExtension->setEditable(true);
    // Typed text is not added to the drop-down list; accept() reads it from the edit field.
    m_pExtension->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& extension : values.extensions)
        m_pExtension->addItem(UpperExtension(extension));
    m_pExtension->setCurrentIndex(values.extensions.empty() ? -1 : 0);
    m_pExtension->setMinimumWidth(m_pExtension->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMM")));

    m_pSelectAll = new QPushButton(Text(kTextKindSelectAll), this);
    m_pDeselectAll = new QPushButton(Text(kTextKindDeselectAll), this);
    m_pPattern = new QPushButton(Text(kTextKindPattern), this);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one of these instead of OK.
    for (QPushButton* button : {m_pSelectAll, m_pDeselectAll, m_pPattern})
        button->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Text(kTextOk));
    buttons->button(QDialogButtonBox::Cancel)->setText(Text(kTextCancel));

    auto* side = new QVBoxLayout;
    side->addWidget(buttons);
    side->addSpacing(fontMetrics().height());
    side->addWidget(m_pCustom);
    side->addWidget(m_pExtension);
    side->addSpacing(fontMetrics().height());
    side->addWidget(m_pSelectAll);
    side->addWidget(m_pDeselectAll);
    side->addWidget(m_pPattern);
    side->addStretch(1);
    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_pList, 1, 0);
    layout->addLayout(side, 1, 1);

    // Connected after setChecked() above, so the initial state sends no signal here; the call at
    // the end of the constructor sets the enabled states instead.
    connect(m_pCustom, &QCheckBox::toggled, this, &CFileExtDlg::UpdateEnabled);
    connect(m_pSelectAll, &QPushButton::clicked, this, [this] { SelectAll(true); });
    connect(m_pDeselectAll, &QPushButton::clicked, this, [this] { SelectAll(false); });
    connect(m_pPattern, &QPushButton::clicked, this, &CFileExtDlg::ShowPatternMenu);
    connect(buttons, &QDialogButtonBox::accepted, this, &CFileExtDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    UpdateEnabled();
}

// The list with its two selection buttons and the extension box exclude each other. Disabling
// keeps their contents, so switching back and forth loses nothing.
void CFileExtDlg::UpdateEnabled()
{
    const bool custom = m_pCustom->isChecked();
    m_pList->setEnabled(!custom);
    m_pSelectAll->setEnabled(!custom);
    m_pDeselectAll->setEnabled(!custom);
    m_pExtension->setEnabled(custom);
}

void CFileExtDlg::SelectAll(bool selected)
{
    for (int row = 0; row < m_pList->count(); ++row)
        m_pList->item(row)->setSelected(selected);
}

std::vector<bool> CFileExtDlg::GetSelection() const
{
    std::vector<bool> selection;
    for (int row = 0; row < m_pList->count(); ++row)
        selection.push_back(m_pList->item(row)->isSelected());
    return selection;
}

void CFileExtDlg::ApplyGroup(int command)
{
    // The group is worked out on a copy; when ApplyKindGroup returns false, the list stays as it
    // was.
    std::vector<bool> selection = GetSelection();
    if (!ApplyKindGroup(command, selection))
        return;
    for (int row = 0; row < m_pList->count(); ++row)
        m_pList->item(row)->setSelected(selection[static_cast<size_t>(row)]);
}

// The group menu below the button; its commands act on this dialog's list.
void CFileExtDlg::ShowPatternMenu()
{
    const tabMENU* resource = FindPopupMenu(kKindGroupMenu);
    if (!resource)
        return;
    QMenu menu(this);
    // The id is copied into each handler, as the loop variable is gone by the time an entry is
    // chosen. Items of other kinds get no entry.
    for (const tabMENUITEM& item : resource->items)
        if (item.kind == EMenuItem::Command)
            menu.addAction(Text(item.text), this, [this, id = item.id] { ApplyGroup(id); });
    menu.exec(m_pPattern->mapToGlobal(QPoint(0, m_pPattern->height())));
}

void CFileExtDlg::accept()
{
    // Starting from m_values keeps the fields that have no widget here.
    tagKINDDLGVALUES values = m_values;
    values.selection = GetSelection();
    values.custom = m_pCustom->isChecked();
    // Trimming turns a box with only spaces into an empty string before the check.
    values.extension = m_pExtension->currentText().trimmed().toStdString();
    if (!CanAcceptKindDialog(values)) {
        QApplication::beep();
        m_pExtension->setFocus();
        return;
    }
    // Stored before QDialog::accept() closes the dialog, so a caller finds the new values as soon
    // as exec() returns.
    m_values = std::move(values);
    QDialog::accept();
}
