// The base of the option sheet's pages: a page with its tab title, which reads its values from a
// record when the sheet opens and writes them back when it closes with OK.
#pragma once

#include <QString>
#include <QWidget>

#include "options/optionvalues.h"

class CBasePropertyPage : public QWidget {
    Q_OBJECT
public:
    CBasePropertyPage(const QString& title, QWidget* parent = nullptr);

    const QString& GetTitle() const { return m_strTitle; }
    virtual void ReadValues(const tagOPTIONVALUES& values) = 0;
    virtual void WriteValues(tagOPTIONVALUES& values) const = 0;

private:
    QString m_strTitle;
};
