// Programs run through QProcess with argument lists.
#include "platform/processrunner.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace {

QStringList ToArguments(const std::vector<std::string>& args)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(args.size()));
    for (const std::string& arg : args)
        list << QString::fromStdString(arg);
    return list;
}

// Keeps the first kMaxProcessOutput bytes and drops the rest: with 1048570 bytes held, room is 6,
// so 6 of 10 new bytes are added. The inner min keeps the unsigned subtraction from wrapping.
void AppendOutput(std::string& output, const QByteArray& more)
{
    const size_t room = kMaxProcessOutput - std::min(output.size(), kMaxProcessOutput);
    output.append(more.constData(), std::min(room, static_cast<size_t>(more.size())));
}

}  // namespace

std::string FindProgram(const std::string& program)
{
    if (program.empty())
        return {};
    const QString name = QString::fromStdString(program);
    // A name with a slash is checked as a path, relative ones against this process's current
    // folder, and PATH is not searched.
    if (program.find('/') != std::string::npos) {
        const QFileInfo info(name);
        return info.isFile() && info.isExecutable() ? program : std::string();
    }
    return QStandardPaths::findExecutable(name).toStdString();
}

tagPROCESSRESULT RunProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& workingFolder,
                            const std::vector<std::pair<std::string, std::string>>& env, int timeoutMs)
{
    tagPROCESSRESULT result;
    const std::string path = FindProgram(program);
    if (path.empty())
        return result;
    QProcess process;
    process.setProgram(QString::fromStdString(path));
    process.setArguments(ToArguments(args));
    process.setWorkingDirectory(QString::fromStdString(workingFolder));
    process.setProcessChannelMode(QProcess::MergedChannels);
    // A program that reads its input gets end of file at once instead of waiting for an answer
    // until the time limit.
    process.setStandardInputFile(QProcess::nullDevice());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Inserted over the inherited environment, so an entry replaces a variable of the same name.
    for (const auto& [name, value] : env)
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    process.setProcessEnvironment(environment);
    process.start();
    if (!process.waitForStarted())
        return result;
    result.started = true;
    // The limit counts from here, after the start has succeeded.
    QDeadlineTimer deadline(timeoutMs);
    // Read as it comes, so that a talkative program never blocks on a full pipe.
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        // With 5000 ms left the wait is 200 ms, with 50 ms left it is 50, so the last wait does
        // not overrun the deadline.
        const int slice = static_cast<int>(std::min<qint64>(deadline.remainingTime(), 200));
        if (!process.waitForReadyRead(slice))
            process.waitForFinished(slice);  // the output closed before the program ended
        // Read even when output is full, since the pipe must still be drained.
        AppendOutput(result.output, process.readAll());
    }
    if (process.state() != QProcess::NotRunning) {
        result.timedOut = true;
        process.kill();
        process.waitForFinished();
    }
    // Collects what arrived between the last read in the loop and the end of the program.
    AppendOutput(result.output, process.readAll());
    result.exitCode = process.exitStatus() == QProcess::NormalExit && !result.timedOut ? process.exitCode() : -1;
    return result;
}

bool StartProgram(const std::string& program, const std::vector<std::string>& args, const std::string& workingFolder)
{
    const std::string path = FindProgram(program);
    if (path.empty())
        return false;
    // True means only that the program was started; its output and exit status are not seen here.
    return QProcess::startDetached(QString::fromStdString(path), ToArguments(args), QString::fromStdString(workingFolder));
}
