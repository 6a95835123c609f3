// Typesets the user guide from its HTML source into a PDF, with the pictures of the
// windows (images/NAME.png in the source) read from the pictures folder.
// Usage: make_userguide <guide.html> <UserGuide.pdf> <pictures folder>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <cstdio>

namespace {

constexpr int kResolution = 300;

void AddPictures(QTextDocument& guide, const QString& picturesFolder) {
    QDir folder(picturesFolder);
    for (const QString& name : folder.entryList({"*.png"}, QDir::Files))
        guide.addResource(QTextDocument::ImageResource, QUrl("images/" + name),
                          QImage(folder.filePath(name)));
}

// Every table of the guide opens with a row of column titles. A table that goes on over a
// page brings that row to the top of the next, so that its rows are never read without it.
void RepeatTableHeadings(QTextFrame* frame) {
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            QTextTableFormat format = table->format();
            format.setHeaderRowCount(1);
            table->setFormat(format);
        }
        RepeatTableHeadings(child);
    }
}

bool Typeset(const QString& sourcePath, const QString& pdfPath, const QString& picturesFolder) {
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "make_userguide: cannot read %s\n", qPrintable(sourcePath));
        return false;
    }
    QTextDocument guide;
    // The pictures are named relative to the source, and read from beside it.
    guide.setMetaInformation(
        QTextDocument::DocumentUrl,
        QUrl::fromLocalFile(QFileInfo(sourcePath).absoluteFilePath()).toString());
    AddPictures(guide, picturesFolder);
    guide.setHtml(QString::fromUtf8(source.readAll()));
    RepeatTableHeadings(guide.rootFrame());

    QPdfWriter pdf(pdfPath);
    pdf.setResolution(kResolution);
    pdf.setTitle(guide.metaInformation(QTextDocument::DocumentTitle));
    pdf.setCreator("Tallowmere");
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                  QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter));
    guide.print(&pdf);
    if (!QFileInfo(pdfPath).isFile() || QFileInfo(pdfPath).size() == 0) {
        std::fprintf(stderr, "make_userguide: cannot write %s\n", qPrintable(pdfPath));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_userguide <guide.html> <UserGuide.pdf> <pictures>\n");
        return 2;
    }
    return Typeset(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                   QString::fromLocal8Bit(argv[3]))
               ? 0
               : 1;
}
