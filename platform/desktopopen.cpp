/*
 * Turns an absolute path into a percent-encoded file URL, leaves other text as it is, and passes
 * the result to xdg-open as its argument.
 */
#include "platform/desktopopen.h"

#include <QString>
#include <QUrl>

#include "platform/processrunner.h"

std::string DesktopOpenArgument(const std::string& target)
{
    if (!target.empty() && target.front() == '/')
        return QUrl::fromLocalFile(QString::fromStdString(target)).toString(QUrl::FullyEncoded).toStdString();
    return target;
}

bool OpenWithDesktop(const std::string& target)
{
    if (target.empty())
        return false;
    return StartProgram("xdg-open", {DesktopOpenArgument(target)});
}
