/*
 * Mounts a 256 KiB tmpfs on the folder for the object's lifetime. A failed mount, for example
 * without root, leaves Mounted false and makes MakeReadOnly return false.
 */
#include "small_disk.h"

#include <sys/mount.h>

SmallDisk::SmallDisk(const std::string& folder)
    : folder_(folder), mounted_(mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") == 0) {}

SmallDisk::~SmallDisk() {
    if (mounted_)
        umount2(folder_.c_str(), MNT_DETACH);
}

bool SmallDisk::MakeReadOnly() {
    return mounted_ &&
           mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}
