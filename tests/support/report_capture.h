#pragma once

#include "tal_error.h"
#include "tal_msgbox.h"

#include <string>
#include <vector>

// Catches the message boxes that the core shows and reads the error log without its
// time stamps, starting from an empty log.
struct ShownBox {
    BoxKind kind;
    std::string caption;
    std::string text;
    bool operator==(const ShownBox&) const = default;
};

class ReportCapture {
public:
    ReportCapture() {
        OpenErrLog();
        EraseErrLog();
        SetMessageBoxHandler(
            [this](BoxKind kind, const std::string& caption, const std::string& text) {
                boxes_.push_back({kind, caption, text});
            });
    }
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;
    ~ReportCapture() { SetMessageBoxHandler(nullptr); }

    const std::vector<ShownBox>& Boxes() const { return boxes_; }

    // The entries logged since, each without its "yyyy-mm-dd hh:nn " stamp.
    std::vector<std::string> LogLines() const {
        const size_t stampLength = std::string("yyyy-mm-dd hh:nn ").size();
        std::vector<std::string> lines;
        for (const std::string& entry : ErrLog)
            lines.push_back(entry.substr(stampLength));
        return lines;
    }

private:
    std::vector<ShownBox> boxes_;
};
