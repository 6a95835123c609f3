#pragma once

#include <string>

// A small file system of its own, mounted on a folder for one test, which the test turns
// read-only while the program runs, as a full or removed disk would. Mounting needs root
// on Linux; Windows offers no such mount, so there it is never mounted.
class SmallDisk {
public:
    explicit SmallDisk(const std::string& folder);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }

    // Turns the file system read-only; false when that failed.
    bool MakeReadOnly();

    // Fills the file system to its last page with one file, so that writing fails.
    void Fill();

private:
    std::string folder_;
    bool mounted_ = false;
};
