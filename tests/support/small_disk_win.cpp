/*
 * Never mounts anything on Windows, so Mounted stays false and MakeReadOnly always returns false.
 */
#include "small_disk.h"

SmallDisk::SmallDisk(const std::string& folder) : folder_(folder) {}

SmallDisk::~SmallDisk() = default;

bool SmallDisk::MakeReadOnly() {
    return false;
}
