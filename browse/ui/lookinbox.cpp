/*
 * Replaces a combo box's entries with the roots in normalised form, then puts the edit text back.
 */
#include "browse/ui/lookinbox.h"

#include <QComboBox>

#include "browse/findrules.h"
#include "browse/ui/folderitem.h"

void FillLookInBox(QComboBox& box, const std::vector<std::string>& roots)
{
    // Taken before clear(), which empties the edit text; the first entry added would then become
    // the text.
    const QString current = box.currentText();
    box.clear();
    for (const std::string& root : roots)
        box.addItem(FromBytes(NormaliseLookIn(root)));
    box.setEditText(current);
}
