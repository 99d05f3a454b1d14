// The page "パン", shown only with touch hardware: whether a touch drag pans both ways or acts
// like the mouse horizontally. Drawn on white.
#pragma once

#include <QButtonGroup>

#include "options/ui/basepropertypage.h"

class COptPanPage : public CBasePropertyPage {
    Q_OBJECT
public:
    // inputKind 2 (a touch screen) enables the choice; a pen alone shows it disabled.
    COptPanPage(int inputKind, QWidget* parent = nullptr);

    void ReadValues(const tagOPTIONVALUES& values) override;
    void WriteValues(tagOPTIONVALUES& values) const override;

    QButtonGroup* GetPanGroup() const { return m_pPan; }

private:
    QButtonGroup* m_pPan = nullptr;
};
