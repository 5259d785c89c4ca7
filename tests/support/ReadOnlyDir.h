// Makes a directory read-only while it lives, even for root: a test that runs as root (as CI
// does) cannot be kept out by permissions, so the directory gets the immutable flag instead,
// which nobody writes through. Ok() is false when neither works here; the test then skips.
#pragma once

#include <fcntl.h>      // Required for: open()
#include <linux/fs.h>   // Required for: FS_IOC_GETFLAGS, FS_IMMUTABLE_FL
#include <sys/ioctl.h>  // Required for: ioctl()
#include <unistd.h>     // Required for: geteuid(), close()

#include <filesystem>
#include <fstream>
#include <system_error>

namespace TestSupport {

class ReadOnlyDir {
 public:
  explicit ReadOnlyDir(std::filesystem::path dir) : dir_(std::move(dir)) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (::geteuid() != 0) {
      fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec, ec);
      chmodded_ = !ec;
    } else {
      immutable_ = SetImmutable(true);
    }
    // Believe it only once a file cannot be made in it.
    const fs::path probe = dir_ / ".write-probe";
    { std::ofstream(probe) << "x"; }
    if (fs::exists(probe, ec)) {
      fs::remove(probe, ec);
      Restore();
    }
  }
  ~ReadOnlyDir() { Restore(); }
  ReadOnlyDir(const ReadOnlyDir&) = delete;
  ReadOnlyDir& operator=(const ReadOnlyDir&) = delete;

  bool Ok() const { return chmodded_ || immutable_; }

 private:
  bool SetImmutable(bool on) {
    const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
  }
  void Restore() {
    std::error_code ec;
    if (chmodded_) std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
    if (immutable_) SetImmutable(false);
    chmodded_ = immutable_ = false;
  }

  std::filesystem::path dir_;
  bool chmodded_ = false;
  bool immutable_ = false;
};

}  // namespace TestSupport
