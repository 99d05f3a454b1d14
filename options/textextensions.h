// The items of the text extension dialog: made from the entries "1 TXT" / "0 CSV", checked when a
// new extension is typed, and turned back into entries.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct tagTEXTEXTITEM {
    std::string text;  // the extension, upper case, without its dot
    bool checked = false;

    bool operator==(const tagTEXTEXTITEM&) const = default;
};

enum class ETextExtCheck {
    Ok,
    Invalid,    // empty, a character that no file name takes, or not 7-bit: edited again quietly
    Duplicate,  // equals another item: edited again after the message
};

// The text of a newly added item.
inline constexpr const char* kNewTextExtItem = "拡張子を入力";

std::vector<tagTEXTEXTITEM> ParseTextExtEntries(const std::vector<std::string>& entries);
// "%d %s" of the check state and the text of every item, in order.
std::vector<std::string> BuildTextExtEntries(const std::vector<tagTEXTEXTITEM>& items);

// The edited text of item index against the other items (compared with the text in upper case,
// case-sensitively, as the items are stored).
ETextExtCheck CheckTextExtension(std::string_view text, const std::vector<tagTEXTEXTITEM>& items, size_t index);
// The text as it is stored once accepted: upper case.
std::string NormaliseTextExtension(std::string_view text);
// The first item cannot be deleted.
bool CanDeleteTextExtItem(int selected);
