// Typesets the user guide from its HTML source into a PDF.
// Usage: make_userguide <guide.html> <UserGuide.pdf>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>

namespace {

constexpr int kResolution = 300;

bool Typeset(const QString& sourcePath, const QString& pdfPath) {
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
    guide.setHtml(QString::fromUtf8(source.readAll()));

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
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_userguide <guide.html> <UserGuide.pdf>\n");
        return 2;
    }
    return Typeset(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
