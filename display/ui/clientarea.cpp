// The cells' container.
#include "display/ui/clientarea.h"

// Fills its own background and passes resize events on as a signal.
CClientArea::CClientArea(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void CClientArea::resizeEvent(QResizeEvent*)
{
    emit resized();
}
