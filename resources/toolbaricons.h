// The bundled images (resources/toolbar.qrc): the toolbar's, reached as ":/toolbar/NAME.png", and
// the program's own icon in seven sizes, ":/appicon/16.png" to ":/appicon/256.png".
#pragma once

// Registers the images with Qt's resource system; call once before the first icon is made (the
// resource file lives in a static library, whose unreferenced parts the linker would drop).
void InitToolbarIcons();
