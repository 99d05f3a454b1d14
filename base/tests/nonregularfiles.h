// Files that are not regular files, made by a test (a named pipe, a socket, a folder) or taken
// from the system (character devices), and a guard that frees a reader stuck on a pipe.
#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <random>
#include <string>
#include <vector>

struct tagNONREGULARFILE {
    std::string kind;  // for the test's message
    std::string path;
};

// A folder holding a pipe, a socket and a folder, each named with the given extension
// ("p.jww"), removed with the object; Files() lists them with /dev/null and /dev/zero.
class CNonRegularFiles {
public:
    explicit CNonRegularFiles(const std::string& extension)
    {
        std::random_device random;
        m_folder = std::filesystem::temp_directory_path() / ("zumnonregular" + std::to_string(random()));
        std::filesystem::create_directories(m_folder);
        m_strFifo = (m_folder / ("p." + extension)).string();
        mkfifo(m_strFifo.c_str(), 0600);
        m_strSocket = (m_folder / ("s." + extension)).string();
        MakeSocket(m_strSocket);
        m_strDirectory = (m_folder / ("d." + extension)).string();
        std::filesystem::create_directory(m_strDirectory);
    }
    ~CNonRegularFiles()
    {
        if (m_nSocket >= 0)
            close(m_nSocket);
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    CNonRegularFiles(const CNonRegularFiles&) = delete;
    CNonRegularFiles& operator=(const CNonRegularFiles&) = delete;

    std::string GetFolder() const { return m_folder.string(); }
    const std::string& GetFifo() const { return m_strFifo; }
    std::vector<tagNONREGULARFILE> Files() const
    {
        return {{"pipe", m_strFifo},
                {"socket", m_strSocket},
                {"folder", m_strDirectory},
                {"null device", "/dev/null"},
                {"zero device", "/dev/zero"}};
    }

    // Runs work and waits up to a second for it. A reader that opened the pipe and waits for
    // a writer is freed by opening the pipe for writing, so a failing test ends rather than
    // hangs; false then.
    bool FinishesWithin(const std::function<void()>& work) const
    {
        std::future<void> done = std::async(std::launch::async, work);
        if (done.wait_for(std::chrono::seconds(1)) == std::future_status::ready)
            return true;
        for (int i = 0; i < 100 && done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready; ++i) {
            const int fd = open(m_strFifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                close(fd);
        }
        done.wait();
        return false;
    }

private:
    void MakeSocket(const std::string& path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof address.sun_path)
            return;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        m_nSocket = socket(AF_UNIX, SOCK_STREAM, 0);
        if (m_nSocket >= 0)
            bind(m_nSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }

    std::filesystem::path m_folder;
    std::string m_strFifo;
    std::string m_strSocket;
    std::string m_strDirectory;
    int m_nSocket = -1;
};
