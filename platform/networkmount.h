// Connecting and disconnecting network shares through the desktop's gio, which mounts them with
// gvfs (they then appear under /run/user/UID/gvfs as network volumes). gio asks its questions
// (user, domain, password) on its terminal; they are answered from the login the user gave.
#pragma once

#include <QObject>
#include <QProcess>
#include <QTimer>
#include <string>
#include <string_view>

struct tagSHARELOGIN {
    std::string address;   // "smb://server/share", "sftp://host/path", "nfs://host/export", ...
    std::string user;      // empty: gio's default
    std::string domain;    // empty: gio's default
    std::string password;  // kept only until gio has it
};

// A URI of a scheme gvfs mounts, with a host; never anything gio would read as an option or a
// local path.
bool IsShareAddress(std::string_view address);
// gio on PATH; empty when the desktop has none.
std::string FindGio();

class CNetworkMount : public QObject {
    Q_OBJECT
public:
    // program: gio, or a stand-in that the tests give.
    explicit CNetworkMount(std::string program = FindGio(), QObject* parent = nullptr);
    ~CNetworkMount() override;

    bool IsAvailable() const { return !m_strProgram.empty(); }
    bool IsRunning() const;
    // "gio mount ADDRESS"; false (and nothing started) for an address that is not a share.
    bool Mount(tagSHARELOGIN login);
    // "gio mount -u ROOT" of a mounted share.
    bool Unmount(const std::string& root);

signals:
    // message: what gio said when it failed, or "" on success.
    void finished(bool ok, QString message);

private:
    void Start(const QStringList& arguments);
    void OnOutput();
    void OnFinished(int exitCode, QProcess::ExitStatus status);
    void ForgetPassword();

    std::string m_strProgram;
    QProcess m_process;
    QTimer m_timeout;
    tagSHARELOGIN m_login;
    QByteArray m_bufOutput;  // gio's words since the last answer
    QString m_strLog;        // everything gio said, for the failure message
    bool m_bPasswordGiven = false;
};
