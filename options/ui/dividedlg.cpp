// The division dialog: two number boxes with their arrows, checked on OK.
#include "options/ui/dividedlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "options/divisioncheck.h"
#include "resources/messages.h"

namespace {

// Two number boxes are set up in a form, and their contents are checked when OK is pressed. The
// button box calls the overridden accept, which passes both texts to CheckDivision and keeps the
// dialog open after a warning if they are refused. The getters return the constructor's numbers
// until a pair has passed, so cancelling changes nothing.
QSpinBox* MakeBox(int value, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(kMinDivide, kMaxDivide);
    // A start value outside the range is shown as the nearest limit, such as 12 as 8.
    box->setValue(std::clamp(value, kMinDivide, kMaxDivide));
    return box;
}

}  // namespace

CDivideDlg::CDivideDlg(int columns, int rows, QWidget* parent) : QDialog(parent), m_nColumns(columns), m_nRows(rows)
{
    setWindowTitle(QString::fromUtf8(kTextDivideTitle));
    m_pColumns = MakeBox(columns, this);
    m_pRows = MakeBox(rows, this);
    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8(kTextDivideColumns), m_pColumns);
    form->addRow(QString::fromUtf8(kTextDivideRows), m_pRows);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8(kTextOk));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8(kTextCancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &CDivideDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The dialog keeps the size its contents ask for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CDivideDlg::accept()
{
    const tagDIVISIONCHECK check =
        CheckDivision(m_pColumns->cleanText().toStdString(), m_pRows->cleanText().toStdString());
    if (check.result == EDivisionCheck::OutOfRange) {
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(kTextDivideRange));
        return;
    }
    if (check.result == EDivisionCheck::Standard) {
        // Focus and selection are set before the warning blocks, so that typing afterwards
        // replaces the column number.
        m_pColumns->setFocus();
        m_pColumns->selectAll();
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(kTextDivideStandard));
        return;
    }
    // The numbers are stored before QDialog::accept closes the dialog, so a caller reading the
    // getters after that finds the accepted pair.
    m_nColumns = check.columns;
    m_nRows = check.rows;
    QDialog::accept();
}
