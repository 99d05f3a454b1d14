// The texts of every command: its menu text, its status bar text and tooltip, its keys and its
// icon, one row per command (one row for a run of numbered entries such as the favorites).
#pragma once

#include <span>

struct tabCOMMANDTEXT {
    int id;
    const char* menuText = "";    // "1分割表示(&1)"; "" for a command that no menu names
    const char* statusText = "";  // the string table text before its line break; ""
    const char* tooltip = "";     // the text after the line break; "" when none (the status text serves)
    // The window's global keys as QKeySequence portable text, several separated by "; ".
    const char* keys = "";
    // A freedesktop icon theme name, or ":/toolbar/NAME.png" for an image of resources/toolbar.qrc
    // (InitToolbarIcons must have run); "" for none.
    const char* iconName = "";
    // Keys that only the file list binds while it has the focus (Enter opens, Delete deletes);
    // never bound to the whole window, where they would steal Enter and Delete from every field.
    const char* listKeys = "";
    // The last identifier of a run of entries that share this row (favorites 32821 to 32836,
    // history 32838 to 32853, send-to 33000 to 33050); 0 for a single command.
    int lastId = 0;
    // Keys that a drawing cell binds while it has the focus (Page Up zooms in, the arrows pan),
    // never bound to the whole window, where they would take the arrows from the tree and the list.
    const char* cellKeys = "";
};

// Every row, ordered by id.
std::span<const tabCOMMANDTEXT> GetCommandTexts();
// The row of a command, also for every id inside a run; nullptr when the id is unknown.
const tabCOMMANDTEXT* FindCommandText(int id);
