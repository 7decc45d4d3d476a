/*
 * Appends bytes to a file with POSIX calls and returns only after fsync has pushed them to the
 * disk. A file this call creates gets mode 0600, and its folder is synced as well so the new name
 * survives a power cut. A small descriptor holder closes the file on every return path.
 */
#include "platform/DurableAppend.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace DurableAppend {

namespace {

// Reads errno, so it must run straight after the failing system call, before anything else can
// change errno.
QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A file descriptor closed on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {}
    ~Descriptor()
    {
        // A failed open leaves -1, which is never closed.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }

private:
    int m_fd;
};

std::optional<QString> syncFolderOf(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const Descriptor descriptor(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.get() < 0 || ::fsync(descriptor.get()) != 0)
        return systemError();
    return std::nullopt;
}

} // namespace

std::optional<QString> append(const QString& path, const QByteArray& bytes)
{
    const QByteArray name = QFile::encodeName(path);
    bool created = false;
    // The first open has no O_CREAT, so an existing file keeps its permissions and created stays
    // false.
    int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        // With O_EXCL, a file made by another process between the two opens makes this one fail
        // with EEXIST, and that reason is returned.
        fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        created = fd >= 0;
    }
    const Descriptor descriptor(fd);
    if (descriptor.get() < 0)
        return systemError();
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(descriptor.get(), bytes.constData() + done, size_t(bytes.size() - done));
        // A signal that interrupts the write before any byte went out just retries it.
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes also counts as failure, so the loop cannot spin forever.
        if (written <= 0)
            return QStringLiteral("only %1 of %2 bytes could be written (%3); the disk may be full")
                .arg(done)
                .arg(bytes.size())
                .arg(written < 0 ? systemError() : QStringLiteral("nothing written"));
        done += written;
    }
    if (::fsync(descriptor.get()) != 0)
        return QStringLiteral("the disk did not take the bytes: ") + systemError();
    if (created) {
        if (const auto failure = syncFolderOf(path))
            return QStringLiteral("the folder did not keep the new file: ") + *failure;
    }
    return std::nullopt;
}

} // namespace DurableAppend
