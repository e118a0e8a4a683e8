#pragma once
#include <QDialog>
#include <QString>

// The PDF guide finder's one window: one button opens a guide of the
// Picture Access Scheme from the page-layout program's (or the older
// writing product's) documents, the other one of the maker's other guides
// from the shared "Pellix PDF" folder. The chosen guide is opened in the
// desktop's PDF reader (xdg-open).
class CPdfscoutDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CPdfscoutDlg(QWidget* parent = nullptr);

    static QString WebAddress();
    static QString NoReaderText();
    static QString NothingInstalledText();
    static QString NoSchemePdfsText();
    static QString NoOtherPdfsText();

    // Where the scheme's guides are: the page-layout program's documents
    // + "FNK PDF", else the older writing product's + "Activity Pack PDF";
    // empty when neither program is installed.
    static QString SchemeGuideFolder();
    // The maker's other guides: the shared documents + "Pellix PDF".
    static QString OtherGuideFolder();

public slots:
    void OnLoadPasPdf();
    void OnLoadOtherPdf();

private:
    QString findPdfReader();
    void openPdfWithReader(const QString& reader, const QString& folder);
    void tell(const QString& text);
};
