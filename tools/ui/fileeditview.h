// The text view of a list print: the document's sections as their text file shows them, each
// under its folder and date, read-only in the list font with one line a row.
#pragma once

#include <QPlainTextEdit>
#include <string>

#include "tools/fileeditdoc.h"
#include "tools/ui/listprinter.h"

class CFileEditView final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CFileEditView(QWidget* parent = nullptr);

    void SetDocument(const CFileEditDoc& doc);
    // The face of font at its size in screen pixels.
    void SetListFont(const tagLISTFONT& font);
    // The header: the folder and the print date of the shown folder's section (the first);
    // empty without sections.
    const std::string& GetTitle() const { return m_strTitle; }
    const std::string& GetDate() const { return m_strDate; }

private:
    std::string m_strTitle;
    std::string m_strDate;
};
