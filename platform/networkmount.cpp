// gio's questions answered one by one as they appear; a question asked again (a wrong password)
// or one we cannot answer ends gio's input, so that it fails instead of waiting.
#include "platform/networkmount.h"

#include <QStandardPaths>
#include <algorithm>
#include <array>

namespace {

// Covers a whole gio run, not one question: Start arms the timer once and answering does not
// extend it.
constexpr int kTimeoutMs = 60000;
constexpr std::array<std::string_view, 9> kShareSchemes = {"smb", "sftp", "ssh", "nfs", "ftp", "ftps", "dav", "davs", "afp"};

bool IsHostCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-'
           || c == '_' || c == '[' || c == ']' || c == ':' || c == '@' || c == '%';
}

}  // namespace

bool IsShareAddress(std::string_view address)
{
    const size_t colon = address.find("://");
    if (colon == std::string_view::npos)
        return false;
    const std::string_view scheme = address.substr(0, colon);
    if (std::find(kShareSchemes.begin(), kShareSchemes.end(), scheme) == kShareSchemes.end())
        return false;
    const std::string_view rest = address.substr(colon + 3);
    const std::string_view host = rest.substr(0, rest.find('/'));
    if (host.empty() || host.front() == '-')
        return false;
    if (!std::all_of(host.begin(), host.end(), IsHostCharacter))
        return false;
    // The host has passed a stricter test already; this one matters for the path, where spaces may
    // stay but line breaks and NUL may not.
    return std::none_of(address.begin(), address.end(), [](char c) { return c == '\n' || c == '\r' || c == '\0'; });
}

std::string FindGio()
{
    return QStandardPaths::findExecutable(QStringLiteral("gio")).toStdString();
}

CNetworkMount::CNetworkMount(std::string program, QObject* parent) : QObject(parent), m_strProgram(std::move(program))
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_timeout.setSingleShot(true);
    connect(&m_process, &QProcess::readyRead, this, &CNetworkMount::OnOutput);
    connect(&m_process, &QProcess::finished, this, &CNetworkMount::OnFinished);
    // QProcess emits no finished signal for a program that never started, so that failure is
    // reported here. A crash does emit it and is left to OnFinished.
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            ForgetPassword();
            emit finished(false, m_process.errorString());
        }
    });
    // The kill makes the run end as a crash, so OnFinished reports a timeout as a failure.
    connect(&m_timeout, &QTimer::timeout, &m_process, &QProcess::kill);
}

CNetworkMount::~CNetworkMount()
{
    ForgetPassword();
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(1000);
    }
}

bool CNetworkMount::IsRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}

bool CNetworkMount::Mount(tagSHARELOGIN login)
{
    // A refusal returns before m_login is touched, so a run in progress keeps its login; no
    // finished signal follows.
    if (!IsAvailable() || IsRunning() || !IsShareAddress(login.address))
        return false;
    m_login = std::move(login);
    Start({QStringLiteral("mount"), QString::fromStdString(m_login.address)});
    return true;
}

bool CNetworkMount::Unmount(const std::string& root)
{
    if (!IsAvailable() || IsRunning() || root.empty() || root.front() != '/')
        return false;
    // An unmount has no login: a password question then finds an empty password and ends gio's
    // input.
    m_login = {};
    Start({QStringLiteral("mount"), QStringLiteral("-u"), QString::fromStdString(root)});
    return true;
}

void CNetworkMount::Start(const QStringList& arguments)
{
    m_bufOutput.clear();
    m_strLog.clear();
    m_bPasswordGiven = false;
    m_process.start(QString::fromStdString(m_strProgram), arguments);
    m_timeout.start(kTimeoutMs);
}

void CNetworkMount::OnOutput()
{
    const QByteArray chunk = m_process.readAll();
    // Output may arrive in pieces: "Pass" and then "word: " form a question only once joined here.
    m_bufOutput += chunk;
    m_strLog += QString::fromUtf8(chunk);
    // A question is the last line, not ended yet, ending with ": ".
    const qsizetype lineStart = m_bufOutput.lastIndexOf('\n') + 1;
    const QByteArray question = m_bufOutput.mid(lineStart).trimmed();
    if (!question.endsWith(':') && !question.endsWith("]:"))
        return;
    m_bufOutput.clear();
    const QByteArray lower = question.toLower();
    std::string answer;
    // Tested before "user", so that a question naming both, such as "Password for user anna:",
    // gets the password.
    if (lower.contains("password")) {
        if (m_bPasswordGiven || m_login.password.empty()) {
            m_process.closeWriteChannel();
            return;
        }
        answer = m_login.password;
        m_bPasswordGiven = true;
    } else if (lower.contains("user")) {
        answer = m_login.user;
    } else if (lower.contains("domain")) {
        answer = m_login.domain;
    } else {
        m_process.closeWriteChannel();
        return;
    }
    answer.push_back('\n');
    m_process.write(answer.data(), static_cast<qint64>(answer.size()));
    std::fill(answer.begin(), answer.end(), '\0');
    // The flag stays set after the password is wiped, so a second password question ends the
    // input.
    if (m_bPasswordGiven)
        ForgetPassword();
}

void CNetworkMount::OnFinished(int exitCode, QProcess::ExitStatus status)
{
    m_timeout.stop();
    ForgetPassword();
    const bool ok = status == QProcess::NormalExit && exitCode == 0;
    emit finished(ok, ok ? QString() : m_strLog.trimmed());
}

void CNetworkMount::ForgetPassword()
{
    // Overwritten first, because clear only resets the length and can leave the characters in the
    // buffer.
    std::fill(m_login.password.begin(), m_login.password.end(), '\0');
    m_login.password.clear();
}
