// "フォルダを作成": the name of a new sub-folder of the current folder, at most 255 characters.
#pragma once

#include "tools/ui/namedlg.h"

class CMakeFolderDlg : public CNameDlg {
public:
    explicit CMakeFolderDlg(QWidget* parent);
};
