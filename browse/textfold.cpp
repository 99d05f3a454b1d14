// Plain ASCII, the common case of names and DXF texts, is lower-cased without going through
// QString; everything else takes Qt's NFKC and full case folding.
#include "browse/textfold.h"

#include <QString>
#include <algorithm>

std::string FoldText(std::string_view text)
{
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        std::string folded(text);
        for (char& c : folded)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return folded;
    }
    const QString source = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Folding can undo the composition of a few characters, so normalise once more after it.
    return source.normalized(QString::NormalizationForm_KC)
        .toCaseFolded()
        .normalized(QString::NormalizationForm_KC)
        .toStdString();
}

bool ContainsFolded(std::string_view foldedHaystack, std::string_view foldedNeedle)
{
    return foldedHaystack.find(foldedNeedle) != std::string_view::npos;
}
