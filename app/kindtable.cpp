// The file kind table: its built-in rows, the rows added when an application opens PDF or SketchUp
// files, the bounds of "FileType", the "Ext" flags and the kind groups.
#include "app/kindtable.h"

#include <iterator>

namespace {

// The row order is a contract: the flags in kKindGroups and the stored "FileType" both refer to
// kinds by row number. Row 0 is .sfc, row 17 .ppt and row 18 .txt, so a row inserted in the middle
// would shift what the groups select.
constexpr tabEXTKIND kBuiltinKinds[] = {
    {".sfc", 0, 0, "SFCﾌｧｲﾙ (*.sfc)"},   {".p21", 0, 0, "P21ﾌｧｲﾙ (*.p21)"},
    {".dwg", 0, 0, "AutoCAD (*.dwg)"},     {".dxf", 0, 0, "DXFﾌｧｲﾙ (*.dxf)"},
    {".jww", 0, 0, "Jww図面 (*.jww)"},     {".jwc", 0, 0, "JWC図面 (*.jwc)"},
    {".jws", 0, 0, "Jww図形 (*.jws)"},     {".jwk", 0, 0, "JWC図形 (*.jwk)"},
    {".tif", 0, 0, "SXF画像 (*.tif)"},     {".bmp", 0, 0, "ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)"},
    {".jpg", 0, 0, "JPEG (*.jpg)"},        {".gif", 0, 0, "GIF (*.gif)"},
    {".png", 0, 0, "PNG (*.png)"},         {".emf", 0, 0, "拡張ﾒﾀ (*.emf)"},
    {".wmf", 0, 0, "ﾒﾀﾌｧｲﾙ (*.wmf)"},     {".doc", 0, 0, "Word (*.doc)"},
    {".xls", 0, 0, "Excel (*.xls)"},       {".ppt", 0, 0, "PowerP (*.ppt)"},
    {".txt", 0, 0, "ﾃｷｽﾄ (*.txt)"},
};
// This kind and the next join the table only when an application opens them, after the built-in
// rows so that those keep their numbers.
constexpr tabEXTKIND kPdfKind = {".pdf", 0, 0, "PDF (*.pdf)"};
constexpr tabEXTKIND kSketchUpKind = {".skp", 0, 0, "SketchUp (*.skp)"};
constexpr tabEXTKIND kAllFilesKind = {".*", 0, 0, "すべて (*.*)"};
constexpr tabEXTKIND kMultipleKindsKind = {"", 0, 0, "設定..."};

// Entries must follow each other by command number without gaps, as ApplyKindGroup finds them by
// subtraction. The flags line up with kBuiltinKinds: 画像 sets 8 to 12, which are .tif, .bmp, .jpg,
// .gif and .png.
constexpr tabKINDGROUP kKindGroups[] = {
    {32866, "SXF(&S)", {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {32867, "AutoCAD(&A)", {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {32868, "JW_CAD(&J)", {0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {32869, "JW_CAD図面(&W)", {0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {32870, "JW_CAD図形(&Z)", {0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {32871, "画像(&I)", {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}},
    {32872, "メタファイル(&M)", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0}},
    {32873, "Office(&O)", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1}},
};

constexpr const char* kFilesSection = "Files";
constexpr const char* kFileTypeKey = "FileType";
constexpr const char* kExtSection = "Ext";

}  // namespace

std::span<const tabKINDGROUP> GetKindGroups()
{
    return kKindGroups;
}

bool ApplyKindGroup(int command, std::vector<bool>& selection)
{
    // The command's distance from the first one is the table index: 32871 gives 5, the image
    // group.
    const int index = command - kFirstKindGroupCommand;
    if (index < 0 || index >= static_cast<int>(std::size(kKindGroups)))
        return false;
    const tabKINDGROUP& group = kKindGroups[index];
    // The caller's vector sets the number of rows and is never resized. The size test keeps rows
    // past the 18 flags, such as .txt or .pdf, from reading beyond the array and turns them off.
    for (size_t row = 0; row < selection.size(); ++row)
        selection[row] = row < std::size(group.rows) && group.rows[row] != 0;
    return true;
}

// Starts the table afresh, so it may be called again. The association flags stay 0 until
// FillAssociations runs.
void CKindTable::Build(const CSettingsStore& settings, const FAssociationTest& hasApp)
{
    m_vecRows.assign(std::begin(kBuiltinKinds), std::end(kBuiltinKinds));
    if (hasApp(kPdfKind.extension))
        m_vecRows.push_back(kPdfKind);
    if (hasApp(kSketchUpKind.extension))
        m_vecRows.push_back(kSketchUpKind);
    // Counted before the two special rows are added, so m_nKinds is also the index of the
    // all-files row and m_nKinds + 1 that of the multiple-kinds row. With PDF but no SketchUp
    // there are 20 kinds, and "FileType" may be 0 to 21.
    m_nKinds = static_cast<int>(m_vecRows.size());

    // A stored row beyond the table (or below it) falls back to the all-files row.
    m_nSelection = settings.GetInt(kFilesSection, kFileTypeKey, m_nKinds);
    if (m_nSelection < 0 || m_nSelection > m_nKinds + 1)
        m_nSelection = m_nKinds;

    m_vecRows.push_back(kAllFilesKind);
    m_vecRows.push_back(kMultipleKindsKind);
    // A kind with no stored flag counts as enabled. The two special rows have no "Ext" key and are
    // left out.
    for (int row = m_nKinds - 1; row >= 0; --row)
        m_vecRows[row].enabled = settings.GetInt(kExtSection, m_vecRows[row].extension, 1) != 0 ? 1 : 0;
    m_bCurrentAssociated = false;
}

void CKindTable::FillAssociations(const FAssociationTest& hasApp)
{
    // Before Build there are no special rows to index, so the call does nothing.
    if (m_vecRows.empty())
        return;
    tabEXTKIND& allFiles = m_vecRows[m_nKinds];
    // Cleared first so that a repeated call can also turn it off; it ends as 1 when at least one
    // kind has an application.
    allFiles.associated = 0;
    for (int row = 0; row < m_nKinds; ++row) {
        m_vecRows[row].associated = hasApp(m_vecRows[row].extension) ? 1 : 0;
        if (m_vecRows[row].associated != 0)
            allFiles.associated = 1;
    }
    // The multiple-kinds row counts as associated whatever the kinds below it say.
    m_vecRows[m_nKinds + 1].associated = 1;
    // Taken last, since the selected row's flag has only now been settled.
    m_bCurrentAssociated = m_vecRows[m_nSelection].associated != 0;
}

// Writes a flag for every kind, including those still at their default. Whether the values reach a
// file depends on the store's Flush, which is not called here.
void CKindTable::Save(CSettingsStore& settings) const
{
    settings.SetInt(kFilesSection, kFileTypeKey, m_nSelection);
    for (int row = 0; row < m_nKinds; ++row)
        settings.SetInt(kExtSection, m_vecRows[row].extension, m_vecRows[row].enabled);
}

int CKindTable::GetKindCount() const
{
    return m_nKinds;
}

const std::vector<tabEXTKIND>& CKindTable::GetRows() const
{
    return m_vecRows;
}

int CKindTable::GetSelection() const
{
    return m_nSelection;
}

// Indexing is in range because Build and SelectKind keep m_nSelection inside the table. The
// multiple-kinds row also answers "".
const char* CKindTable::GetCurrentExtension() const
{
    return m_vecRows.empty() ? "" : m_vecRows[m_nSelection].extension;
}

bool CKindTable::SelectKind(int row)
{
    // The two special rows can be selected too, so the bound is the whole table and not m_nKinds.
    // Choosing the current row again returns false, which spares the caller a new listing.
    if (row == m_nSelection || row < 0 || row >= static_cast<int>(m_vecRows.size()))
        return false;
    m_nSelection = row;
    // The cached flag must follow the selection, as IsCurrentAssociated reads only the cache.
    m_bCurrentAssociated = m_vecRows[row].associated != 0;
    return true;
}

bool CKindTable::IsCurrentAssociated() const
{
    return m_bCurrentAssociated;
}

// Changes the flag in memory only; Save has to be called to store it.
void CKindTable::SetEnabled(int row, bool enabled)
{
    if (row >= 0 && row < m_nKinds)
        m_vecRows[static_cast<size_t>(row)].enabled = enabled ? 1 : 0;
}
