/*
 * Gathers writes in a buffer, sends them to a randomly named file beside the target and renames
 * that file over the target at the end. open() settles the target and creates the file,
 * writeData() and flushBuffer() fill it, and Commit() or drop() ends it. fd_ is -1 whenever no
 * such file is in hand. why_ holds the first failure; once it is set, writes are refused and
 * Commit() removes the new file.
 */
#include "SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <utility>

namespace rtl {
namespace {

// Large enough that a PDF engine's many small writes become few system calls.
constexpr qsizetype kBufferSize = 64 * 1024;

}  // namespace

QString SystemError(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return QString::fromUtf8("на диске не хватает места");
        case EACCES:
        case EPERM:
            return QString::fromUtf8("нет прав на запись");
        case EROFS:
            return QString::fromUtf8("диск доступен только для чтения");
        case EISDIR:
            return QString::fromUtf8("на месте файла стоит папка");
        case ENOENT:
        case ENOTDIR:
            return QString::fromUtf8("нет такой папки");
        case EIO:
            return QString::fromUtf8("ошибка ввода-вывода");
        case EFBIG:
            return QString::fromUtf8("файл слишком велик");
        case ENAMETOOLONG:
            return QString::fromUtf8("слишком длинное имя файла");
        case EBUSY:
        case ETXTBSY:
            return QString::fromUtf8("файл занят другой программой");
        default:
            return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString CannotWriteFile(const QString& path, const QString& why) {
    // Both values go in with one arg() call, so a "%2" inside the path is not taken for a
    // placeholder.
    return QString::fromUtf8("Не удалось записать файл «%1»: %2").arg(QDir::toNativeSeparators(path), why);
}

SafeFile::SafeFile(QString path) : path_(std::move(path)) {}

SafeFile::~SafeFile() { drop(); }

bool SafeFile::open(OpenMode mode) {
    if (fd_ >= 0 || !(mode & WriteOnly) || (mode & ReadOnly)) return false;
    why_.clear();
    QFileInfo target(path_);
    // A link is written through: the file it names gets the new contents, the link stays.
    if (target.isSymLink()) target = QFileInfo(target.symLinkTarget());
    if (target.isDir()) return fail(EISDIR);
    // Kept absolute, so that a change of the working directory before Commit() does not alter
    // where the rename goes.
    target_ = QFile::encodeName(target.absoluteFilePath());
    struct stat old {};
    // The rename needs rights on the folder, not on the old file, so without the access check a
    // read-only file would be replaced.
    const bool exists = ::stat(target_.constData(), &old) == 0;
    // A file the operator made read-only stays as it is.
    if (exists && ::access(target_.constData(), W_OK) != 0) return fail(errno);
    // The new file must share the target's folder because rename() cannot cross file systems.
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    const QByteArray name = QFile::encodeName(target.fileName());
    // O_EXCL refuses a name already in use, so no existing file is overwritten. Only that case is
    // tried again with another random name; other errors end the loop at once.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temp_ = folder + "/." + name + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        // The system's umask applies to a new file; a replaced file keeps its permissions.
        fd_ = ::open(temp_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        // Saved first, as later calls may change errno.
        const int error = errno;
        temp_.clear();
        return fail(error);
    }
    // Set explicitly because the mode given to open() is cut by the umask.
    if (exists) ::fchmod(fd_, old.st_mode & 07777);
    buffer_.reserve(kBufferSize);
    return QIODevice::open(mode | Unbuffered);
}

qint64 SafeFile::readData(char*, qint64) { return -1; }

qint64 SafeFile::writeData(const char* data, qint64 size) {
    if (fd_ < 0 || !why_.isEmpty()) return -1;
    buffer_.append(data, size);
    // A large write is appended whole before the flush, so the buffer can exceed kBufferSize for a
    // while.
    if (buffer_.size() >= kBufferSize && !flushBuffer()) return -1;
    return size;
}

bool SafeFile::flushBuffer() {
    const char* at = buffer_.constData();
    qsizetype left = buffer_.size();
    while (left > 0) {
        const ssize_t written = ::write(fd_, at, size_t(left));
        if (written < 0) {
            // A signal arrived before any byte was written, so the same write is repeated.
            if (errno == EINTR) continue;
            return fail(errno);
        }
        // write() may take fewer bytes than asked: if 4096 of 65536 are taken, the loop goes on
        // with the other 61440.
        at += written;
        left -= written;
    }
    buffer_.clear();
    return true;
}

bool SafeFile::Commit() {
    if (fd_ < 0) return false;
    // Each step can be where the disk refuses: a full disk may show only when the data is synced.
    bool ok = why_.isEmpty() && flushBuffer();
    if (ok && ::fsync(fd_) != 0) ok = fail(errno);
    // Closes even after an earlier failure, so the descriptor does not leak. fd_ becomes -1 first,
    // which makes a later drop() do nothing.
    if (::close(std::exchange(fd_, -1)) != 0 && ok) ok = fail(errno);
    // Comes after the sync, so the target's name never points to contents that are still unsynced.
    if (ok && ::rename(temp_.constData(), target_.constData()) != 0) ok = fail(errno);
    if (ok) {
        // The new name reaches the disk with the folder's own entry.
        const QByteArray folder = target_.left(target_.lastIndexOf('/') + 1);
        // A failure from here on leaves ok true, since the target has already been replaced.
        const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    } else {
        ::unlink(temp_.constData());
    }
    temp_.clear();
    buffer_.clear();
    QIODevice::close();
    return ok;
}

void SafeFile::Cancel(const QString& why) {
    if (why_.isEmpty()) why_ = why;
    drop();
}

void SafeFile::drop() {
    // Lets the destructor call this after Commit(), after Cancel() or when nothing was opened.
    if (fd_ < 0) return;
    ::close(std::exchange(fd_, -1));
    ::unlink(temp_.constData());
    temp_.clear();
    buffer_.clear();
    QIODevice::close();
}

bool SafeFile::fail(int error) {
    if (why_.isEmpty()) why_ = SystemError(error);
    return false;
}

QString SafeFile::ErrorText() const { return why_.isEmpty() ? QString() : CannotWriteFile(path_, why_); }

}  // namespace rtl
