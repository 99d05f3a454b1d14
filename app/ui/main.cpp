// zumira6: the window program. The first argument, when given, is the folder (or a file in the
// folder) to open.
#include <QApplication>
#include <QDir>
#include <cstdlib>

#include "app/inisettingsstore.h"
#include "app/ui/viewerapp.h"
#include "display/workerpool.h"
#include "platform/quitsignals.h"

namespace {

constexpr int kExitWaitMs = 2000;

tagAPPSTART ReadStart(const QStringList& arguments)
{
    tagAPPSTART start;
    start.strSettingsPath = GetUserSettingsPath();
    if (arguments.size() > 1)
        start.strCommandLine = QDir::current().absoluteFilePath(arguments.at(1)).toStdString();
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    start.bShiftHeld = held & Qt::ShiftModifier;
    start.bShiftCtrlHeld = (held & Qt::ShiftModifier) && (held & Qt::ControlModifier);
    return start;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zumira6"));
    QApplication::setOrganizationName(QStringLiteral("QX"));
    QApplication::setDesktopFileName(QStringLiteral("zumira6"));
    QuitEventLoopOnSignals();
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &application, [] { QCoreApplication::quit(); });

    CViewerApp app(ReadStart(QApplication::arguments()));
    if (!app.InitInstance())
        return 1;
    const int result = QApplication::exec();
    app.ExitInstance();
    // A worker stuck in a read of a dead mount must not keep the program from ending.
    if (!WaitForWorkers(kExitWaitMs))
        std::quick_exit(result);
    return result;
}
