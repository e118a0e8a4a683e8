#pragma once
#include <QDialog>

// "Advice on transferring files": how to bring documents, groups of files,
// wordlists, pictures and the older program's wordlists into the shared
// area.
class CTransferAdviceDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CTransferAdviceDlg(QWidget* parent = nullptr);
    // The eleven texts, top to bottom.
    static QStringList Texts();
    static bool IsHeading(int index);
};
