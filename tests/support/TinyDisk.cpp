/*
 * Mounts a tmpfs of the requested size over a temporary folder by running the mount tool, and
 * unmounts it in the destructor. The result of the mount is kept in mounted_, which guards the
 * later remount and unmount. Fill and Entries share the filler's name, so the listing shows only
 * what a test wrote.
 */
#include "TinyDisk.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

const QString kFiller = QStringLiteral("filler");

int run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    // A tool that did not finish, or crashed, gives -1 and so can't pass for the 0 of success.
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit ? process.exitCode()
                                                                                     : -1;
}

}  // namespace

TinyDisk::TinyDisk(int kilobytes) {
    mounted_ = dir_.isValid() && run("mount", {"-t", "tmpfs", "-o", QStringLiteral("size=%1k").arg(kilobytes),
                                               "tmpfs", dir_.path()}) == 0;
}

TinyDisk::~TinyDisk() {
    if (mounted_) run("umount", {dir_.path()});
}

QString TinyDisk::Path(const QString& name) const {
    return name.isEmpty() ? dir_.path() : dir_.path() + u'/' + name;
}

void TinyDisk::Fill() {
    QFile filler(Path(kFiller));
    if (!filler.open(QIODevice::Append)) return;
    const QByteArray block(1024, 'x');
    // Each flush pushes the block out of the buffer, since a full disk shows only when the bytes
    // really reach it.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    // The last partial block: byte by byte until the disk refuses.
    while (filler.write("x", 1) == 1 && filler.flush()) {
    }
}

void TinyDisk::MakeReadOnly() {
    if (mounted_) run("mount", {"-o", "remount,ro", dir_.path()});
}

QStringList TinyDisk::Entries() const {
    QStringList names =
        QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeAll(kFiller);
    return names;
}
