// SPDX-License-Identifier: MIT
#include "RegularFile.h"
#include "KorvaException.h"
#include "QuotedText.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A path as a message shows it: long enough for any real path, never a flood.
QString shown(const QString &path)
{
    return QuotedText::prefix(path, 300);
}

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("uma pasta");
    if (S_ISFIFO(mode))
        return QStringLiteral("um FIFO");
    if (S_ISSOCK(mode))
        return QStringLiteral("um socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("um dispositivo");
    return QStringLiteral("um arquivo especial");
}

// Closes the descriptor on every way out of read(), exceptions included. Copying is deleted
// because two owners would close the same number twice, by which time it may belong to another
// file.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

std::optional<RegularFile::Contents> RegularFile::read(const QString &path, qint64 maxBytes, const QString &what)
{
    // The error number arrives by value, taken before the message is built, since the calls that
    // build it may change errno.
    const auto failed = [&](int error) {
        return KorvaException(QStringLiteral("%1 %2 não pôde ser lido: %3.")
                                  .arg(what, shown(path), QString::fromLocal8Bit(std::strerror(error))));
    };
    const auto tooLarge = [&] {
        return KorvaException(QStringLiteral("%1 %2 tem mais de %3 KiB: não é o arquivo esperado.")
                                  .arg(what, shown(path), QString::number(maxBytes / 1024)));
    };
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.fd() < 0) {
        // Only a missing path counts as "no file"; a file that exists but may not be opened
        // throws.
        if (errno == ENOENT)
            return std::nullopt;
        throw failed(errno);
    }
    struct stat status = {};
    // Asks the descriptor rather than the path, so the file checked is the file read even if the
    // path is replaced in between.
    if (::fstat(file.fd(), &status) != 0)
        throw failed(errno);
    if (!S_ISREG(status.st_mode))
        throw KorvaException(QStringLiteral("%1 %2 é %3, não um arquivo comum.").arg(what, shown(path), kindOf(status.st_mode)));
    if (status.st_size > maxBytes)
        throw tooLarge();
    Contents contents;
    // Any group or other read or write bit sets it: mode 0640 does, 0600 does not.
    contents.openToOthers = (status.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH)) != 0;
    // The file may grow while it is read: one byte past the limit tells.
    contents.bytes.resize(qsizetype(maxBytes) + 1);
    qsizetype got = 0;
    // A read may return fewer bytes than asked for, so it repeats until the end of the file or a
    // full buffer.
    while (got < contents.bytes.size()) {
        const ssize_t n = ::read(file.fd(), contents.bytes.data() + got, size_t(contents.bytes.size() - got));
        // A signal interrupted the call before it read anything; the same read is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw failed(errno);
        if (n == 0)
            break;
        got += n;
    }
    // With a limit of 1024 the buffer holds 1025 bytes: 1024 read is accepted, 1025 proves the
    // file is larger.
    if (got > maxBytes)
        throw tooLarge();
    // The buffer was sized for the limit. An empty file returns empty bytes, which differs from
    // the empty optional of a missing one.
    contents.bytes.truncate(got);
    return contents;
}
