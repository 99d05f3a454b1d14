// "名前の変更": the new name of the current cell's file, its extension kept aside.
#pragma once

#include "tools/ui/namedlg.h"

class CRenameDlg : public CNameDlg {
public:
    explicit CRenameDlg(QWidget* parent);
};
