// Registers the toolbar image resource of this library.
#include "resources/toolbaricons.h"

#include <QtGlobal>

void InitToolbarIcons()
{
    Q_INIT_RESOURCE(toolbar);
}
