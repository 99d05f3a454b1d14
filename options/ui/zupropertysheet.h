// The option sheet: a tab per page, "OK" and "キャンセル" and no Apply button; the values go to the
// pages when it opens and come back from them on OK.
#pragma once

#include <QDialog>
#include <QTabWidget>
#include <vector>

#include "options/ui/basepropertypage.h"

class CZuPropertySheet : public QDialog {
    Q_OBJECT
public:
    CZuPropertySheet(const QString& title, QWidget* parent = nullptr);

    // The sheet owns the page from here on.
    void AddPage(CBasePropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_vecPages.size()); }
    CBasePropertyPage* GetPage(int index) const { return m_vecPages.at(static_cast<size_t>(index)); }
    QTabWidget* GetTabs() const { return m_pTabs; }

    void ReadValues(const tagOPTIONVALUES& values);
    tagOPTIONVALUES GetValues(tagOPTIONVALUES values) const;

private:
    QTabWidget* m_pTabs = nullptr;
    std::vector<CBasePropertyPage*> m_vecPages;
};
