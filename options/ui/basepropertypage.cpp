// The page base: only its title; the sheet gives every page the application font.
#include "options/ui/basepropertypage.h"

CBasePropertyPage::CBasePropertyPage(const QString& title, QWidget* parent) : QWidget(parent), m_strTitle(title) {}
