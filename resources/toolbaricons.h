// The bundled toolbar images (resources/toolbar.qrc), reached as ":/toolbar/NAME.png".
#pragma once

// Registers the images with Qt's resource system; call once before the first icon is made (the
// resource file lives in a static library, whose unreferenced parts the linker would drop).
void InitToolbarIcons();
