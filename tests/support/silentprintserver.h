#pragma once

// A print server that accepts every connection and never answers: a listening Unix domain socket
// that nobody reads (Linux). CUPS_SERVER set to path() sends the print system's requests there.
// The socket stays open until the process ends, so that a job still waiting on it is not woken
// while the test tears down; the destructor only removes its name.

#include <QByteArray>
#include <QDir>
#include <QString>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class SilentPrintServer
{
public:
    SilentPrintServer()
        : path_(QDir::tempPath() + QStringLiteral("/veldrano-silent-%1.sock").arg(::getpid()))
    {
        const QByteArray name = QFile::encodeName(path_);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path))
            throw std::runtime_error("socket path too long");
        name.toStdString().copy(address.sun_path, sizeof address.sun_path - 1);
        ::unlink(name.constData());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 ||
            ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(fd, 64) != 0)
            throw std::runtime_error("cannot listen at " + name.toStdString());
    }
    ~SilentPrintServer() { ::unlink(QFile::encodeName(path_).constData()); }
    SilentPrintServer(const SilentPrintServer&) = delete;
    SilentPrintServer& operator=(const SilentPrintServer&) = delete;

    const QString& path() const { return path_; }

private:
    QString path_;
};
