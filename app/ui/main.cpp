// zumira6: the window program. The first argument, when given, is the folder (or a file in the
// folder) to open.
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>

#include "app/inisettingsstore.h"
#include "app/windowarguments.h"
#include "base/buildinfo.h"
#include "app/ui/viewerapp.h"
#include "display/workerpool.h"
#include "platform/quitsignals.h"

namespace {

constexpr int kExitWaitMs = 2000;
// Differs from the 1 returned when InitInstance fails, so a caller can tell wrong arguments from a
// failed start.
constexpr int kExitUsage = 2;

// With an argc of 0 the range starts and ends at argv and the result is empty, instead of starting
// beyond its end.
std::vector<std::string> WithoutProgramName(int argc, char** argv)
{
    return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

// An empty list gives an empty result, as the loop starts at 1.
std::vector<std::string> WithoutProgramName(const QStringList& arguments)
{
    std::vector<std::string> result;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        result.push_back(arguments.at(i).toStdString());
    return result;
}

tagAPPSTART ReadStart(const tagWINDOWARGUMENTS& arguments)
{
    tagAPPSTART start;
    start.strSettingsPath = GetUserSettingsPath();
    if (!arguments.strPath.empty())
        start.strCommandLine = QDir::current().absoluteFilePath(QString::fromStdString(arguments.strPath)).toStdString();
    // Asks for the keys held right now, since no key event has been handled yet at this point. It
    // needs the QApplication, so ReadStart must run after that is made.
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    start.bShiftHeld = held & Qt::ShiftModifier;
    start.bShiftCtrlHeld = (held & Qt::ShiftModifier) && (held & Qt::ControlModifier);
    return start;
}

}  // namespace

int main(int argc, char** argv)
{
    // Answered before Qt starts, so that they work without a display.
    switch (ParseWindowArguments(WithoutProgramName(argc, argv)).action) {
    case EWindowAction::Help:
        std::fputs(GetWindowUsage(), stdout);
        return 0;
    case EWindowAction::Version:
        std::printf("%s\n", FormatVersionLine("zumira6").c_str());
        return 0;
    default:
        break;
    }

    QApplication application(argc, argv);
    // Parsed again because QApplication has taken out the options meant for Qt. The first pass
    // still saw those, so a usage error is reported only from this one.
    const tagWINDOWARGUMENTS arguments = ParseWindowArguments(WithoutProgramName(QApplication::arguments()));
    if (arguments.action == EWindowAction::UsageError) {
        std::fprintf(stderr, "zumira6: %s\n%s", arguments.strError.c_str(), GetWindowUsage());
        return kExitUsage;
    }
    QApplication::setApplicationName(QStringLiteral("Zumira6"));
    QApplication::setOrganizationName(QStringLiteral("QX"));
    QApplication::setDesktopFileName(QStringLiteral("zumira6"));
    QuitEventLoopOnSignals();
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &application, [] { QCoreApplication::quit(); });

    // Declared after the QApplication and so destroyed before it.
    CViewerApp app(ReadStart(arguments));
    if (!app.InitInstance())
        return 1;
    const int result = QApplication::exec();
    // Must come before the wait: quick_exit runs no destructors, so nothing left to them would
    // happen on that way out.
    app.ExitInstance();
    // A worker stuck in a read of a dead mount must not keep the program from ending.
    if (!WaitForWorkers(kExitWaitMs))
        std::quick_exit(result);
    return result;
}
