// The page "表示": the look of the main window, tried at once while the sheet is open, and the
// toolbar's button size.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>

#include "options/ui/basepropertypage.h"

class COptViewPage : public CBasePropertyPage {
    Q_OBJECT
public:
    explicit COptViewPage(QWidget* parent = nullptr);

    void ReadValues(const tagOPTIONVALUES& values) override;
    void WriteValues(tagOPTIONVALUES& values) const override;

    QButtonGroup* GetFamilyGroup() const { return m_pFamily; }
    QComboBox* GetColourStyle() const { return m_pColourStyle; }
    QCheckBox* GetLargeIcon() const { return m_pLargeIcon; }

signals:
    // A radio button or a colour style was chosen: the look 0 to 8 to apply now.
    void lookChosen(int look);

private:
    void OnLookControlChanged();

    QButtonGroup* m_pFamily = nullptr;
    QComboBox* m_pColourStyle = nullptr;
    QCheckBox* m_pLargeIcon = nullptr;
    bool m_bReading = false;
};
