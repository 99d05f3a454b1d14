// The folders that menus and the window title show by a name of their own: the documents
// folder, the desktop and the home folder, in that order.
#pragma once

#include "browse/folderlists.h"

// Each folder that is set and exists, shown by its own folder name (what the file manager
// shows); the documents pair comes first so that it wins over the home folder that holds it.
tagDISPLAYPAIRS GetUserDisplayPairs();
