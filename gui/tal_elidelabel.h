#pragma once

// A caption that keeps to its own width.

#include <QLabel>

// A label whose caption never runs past its width into a neighbour: each line that is too
// long ends in an ellipsis, and then the whole caption is the label's hint. A caption that
// fits is shown as it is, with no hint.
class TElideLabel : public QLabel {
    Q_OBJECT
public:
    TElideLabel(const QString& caption, QWidget* parent);

    void SetCaption(const QString& caption);
    // Shows `caption` as wide as it is, yet ending at most at `right` in the parent, where a
    // longer one ends in an ellipsis.
    void SetCaptionWithin(const QString& caption, int right);
    const QString& Caption() const { return caption_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Elide();

    QString caption_;
};
