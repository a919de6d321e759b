#pragma once
// A file written whole or not at all. The bytes go to a new file in the target's folder, which
// takes the target's place only once every byte is on the disk and the file closed without error;
// on any failure, and without a commit, the new file is removed and the target stays as it was.
// Unlike QSaveFile it keeps the system's reason for a failure, so the operator can be told why.
#include <QIODevice>
#include <QString>

namespace rtl {

class SafeFile : public QIODevice {
public:
    explicit SafeFile(QString path);
    ~SafeFile() override;

    // Write-only. False when the new file cannot be made (ErrorText() says why); nothing changed.
    bool open(OpenMode mode) override;
    bool isSequential() const override { return true; }

    // Puts the written file in place of the target. False when any step failed (ErrorText()
    // says why); the target is then as it was and the new file is gone.
    bool Commit();
    // Drops what was written; `why` becomes the reason ErrorText() gives, unless a failure came first.
    void Cancel(const QString& why);

    // The error box's text for the failure, empty while nothing failed.
    QString ErrorText() const;
    const QString& FileName() const { return path_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool flushBuffer();
    bool fail(int error);  // records the first failure; always false
    void drop();

    QString path_;
    QByteArray target_;  // the file the path names, links followed, in the system's encoding
    QByteArray temp_;
    int fd_ = -1;
    QByteArray buffer_;
    QString why_;
};

// "The file could not be written, and why", in the tool's language; the reason from SystemError.
QString CannotWriteFile(const QString& path, const QString& why);
// An errno value in words the operator understands.
QString SystemError(int error);

}  // namespace rtl
