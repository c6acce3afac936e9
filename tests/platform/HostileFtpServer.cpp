// SPDX-License-Identifier: MIT
// korva-hostile-ftp MODE: a server that talks FTP badly on purpose, for the client's bounds. It
// listens on a free loopback port, prints the port on a line, and answers every connection by
// MODE until the peer goes or the process is killed:
//   continuation  an endless multi-line greeting ("220-..." lines, never the last one)
//   oversize      a greeting line that never ends
//   preliminary   a preliminary reply ("120 ...") every 100 ms, never the real one
//   flood         preliminary replies as fast as the peer takes them
#include <QByteArray>
#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cstdio>

namespace {

// Keeps the peer's receive window full without queueing more than a few chunks of our own.
void keepFull(QTcpSocket *socket, const QByteArray &chunk)
{
    const auto refill = [socket, chunk] {
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * chunk.size())
            socket->write(chunk);
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, refill);
    refill();
}

QByteArray repeated(const QByteArray &line, qsizetype size)
{
    QByteArray out;
    while (out.size() < size)
        out += line;
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray mode = argc == 2 ? QByteArray(argv[1]) : QByteArray();
    if (mode != "continuation" && mode != "oversize" && mode != "preliminary" && mode != "flood") {
        std::fprintf(stderr, "usage: korva-hostile-ftp continuation|oversize|preliminary|flood\n");
        return 2;
    }
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost)) {
        std::fprintf(stderr, "korva-hostile-ftp: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    std::printf("%u\n", unsigned(server.serverPort()));
    std::fflush(stdout);
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server, mode] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            if (mode == "continuation") {
                keepFull(socket, repeated(QByteArray("220-").append(QByteArray(76, 'x')).append("\r\n"), 64 * 1024));
            } else if (mode == "oversize") {
                socket->write("220 ");
                keepFull(socket, QByteArray(64 * 1024, 'x'));
            } else if (mode == "flood") {
                keepFull(socket, repeated("120 Aguarde um momento.\r\n", 64 * 1024));
            } else {
                auto *timer = new QTimer(socket);
                QObject::connect(timer, &QTimer::timeout, socket, [socket] { socket->write("120 Aguarde um momento.\r\n"); });
                timer->start(100);
            }
        }
    });
    return app.exec();
}
