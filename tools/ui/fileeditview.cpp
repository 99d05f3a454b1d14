// The list print's text view.
#include "tools/ui/fileeditview.h"

#include "display/ui/sinkfont.h"

CFileEditView::CFileEditView(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("fileEditView"));
    setReadOnly(true);
    setUndoRedoEnabled(false);
    // The list is laid out in columns, which wrapped lines would break up.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    SetListFont({});
}

void CFileEditView::SetDocument(const CFileEditDoc& doc)
{
    const std::vector<tagLISTSECTION>& sections = doc.GetSections();
    // Title and date come from the first section; an empty document clears both, so none remain
    // from the one shown before.
    m_strTitle = sections.empty() ? std::string() : sections.front().title;
    m_strDate = sections.empty() ? std::string() : sections.front().date;
    setPlainText(QString::fromStdString(doc.GetPlainText()));
}

void CFileEditView::SetListFont(const tagLISTFONT& listFont)
{
    QFont font(GetFontFamily(GetListFace(listFont)));
    // Qt takes only pixel sizes above zero, so a size of 0 or less becomes 1.
    font.setPixelSize(std::max(1, listFont.size));
    font.setFixedPitch(true);
    font.setStyleHint(QFont::Monospace);
    setFont(font);
}
