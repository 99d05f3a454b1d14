// The page "オプション": file kinds by folder name, hidden files, the place of the sort
// information, the title bar information, the background, the fit and the layers.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>

#include "options/ui/basepropertypage.h"

class COptionPage : public CBasePropertyPage {
    Q_OBJECT
public:
    explicit COptionPage(QWidget* parent = nullptr);

    void ReadValues(const tagOPTIONVALUES& values) override;
    void WriteValues(tagOPTIONVALUES& values) const override;

    QComboBox* GetMemo() const { return m_pMemo; }
    // The radio groups, each with the ids 0 and 1 of its two buttons.
    QButtonGroup* GetBackGroup() const { return m_pBack; }
    QButtonGroup* GetAreaGroup() const { return m_pArea; }
    QButtonGroup* GetLayerGroup() const { return m_pLayer; }

private:
    QCheckBox* m_pAutoType = nullptr;
    QCheckBox* m_pViewHide = nullptr;
    QComboBox* m_pMemo = nullptr;
    QButtonGroup* m_pAttr = nullptr;
    QButtonGroup* m_pBack = nullptr;
    QButtonGroup* m_pArea = nullptr;
    QButtonGroup* m_pLayer = nullptr;
};
