#pragma once
// A real small disk for the failure paths of writing files: a tmpfs mounted in a temporary folder
// (which needs the right to mount; tests skip where it is missing), filled to the brim or made
// read-only on request, unmounted when the test ends.
#include <QString>
#include <QTemporaryDir>

class TinyDisk {
public:
    explicit TinyDisk(int kilobytes = 64);
    ~TinyDisk();
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    bool Mounted() const { return mounted_; }
    QString Path(const QString& name = {}) const;
    // Writes a filler file until the disk takes no more byte.
    void Fill();
    void MakeReadOnly();
    // The names in the disk's top folder, the filler left out.
    QStringList Entries() const;

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

// Skips the test where no small disk can be mounted.
#define REQUIRE_TINY_DISK(disk) \
    if (!(disk).Mounted()) GTEST_SKIP() << "a small tmpfs cannot be mounted here"
